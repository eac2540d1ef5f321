#include "codepage/Utf8Through1251.h"

#include "codepage/CodePage.h"
#include "codepage/Utf8.h"
#include "codepage/Utf8Chars.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// What Edit > Convert means in a UTF-8 document, run by run: the Windows-1251
// bytes of each run through the conversion, back in UTF-8; the rest as it is.
std::string runByRun(std::string_view utf8, TConversion convert) {
    std::string out;
    ForEachWindows1251Run(
        utf8, [&](std::string_view run) { out += WinToUtf8(convert(run)); },
        [&](std::string_view other) { out += other; });
    return out;
}

// Characters and bytes of every kind a UTF-8 document holds: ASCII, Russian,
// signs of three bytes Windows-1251 holds ("—", "№") and lacks ("→"), an emoji,
// a letter it lacks of two bytes ("ә"), and bytes that are no UTF-8 (a stray
// continuation, a lead cut short, an overlong form).
const std::vector<std::string> &pieces() {
    static const std::vector<std::string> list = {
        "a", " ", "\r\n", "\xD0\x9F", "\xD1\x80", "\xD1\x91", "\xE2\x80\x94", "\xE2\x84\x96", "\xE2\x86\x92",
        "\xF0\x9F\x98\x80", "\xD3\x99", "\xC2\xAB", "\xC3\xA9", "\x80", "\xD0", "\xE2\x80", "\xC0\xAF", "\xFF"};
    return list;
}

std::string randomText(std::mt19937 &random, size_t count) {
    std::uniform_int_distribution<size_t> pick(0, pieces().size() - 1);
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += pieces()[pick(random)];
    return text;
}

TEST(Utf8Convert, EveryConversionGivesWhatItsRunsGive) {
    std::mt19937 random(5);
    std::vector<std::string> texts = {"", "\xD0", "\xE2\x80", "a\xD0", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"};
    for (int i = 0; i < 200; ++i)
        texts.push_back(randomText(random, size_t(1 + i % 40)));
    texts.push_back(randomText(random, 20000));
    int tables = 0;
    for (const TCodePageInfo &row : CodePageList()) {
        for (const TConversion convert : {row.convertToWin, row.convertFromWin}) {
            if (!convert || convert == &Utf8ToWin)
                continue;
            tables += ConversionTable(convert) != nullptr;
            for (const std::string &text : texts)
                ASSERT_EQ(ConvertUtf8Text(text, convert), runByRun(text, convert)) << row.key << " on " << text.size()
                                                                                     << " bytes";
        }
    }
    EXPECT_GE(tables, 8); // the one-byte pages' tables both ways
}

// The whole text converted where it lies, in the document's two halves
// split anywhere (inside a character too): the same bytes as the copy's
// conversion, and "every length kept" exactly when no character changed
// its length.
TEST(Utf8Convert, InPlaceGivesWhatTheCopyGivesWhereverTheHalvesMeet) {
    std::mt19937 random(11);
    std::vector<std::string> texts = {"", "\xD0", "\xE2\x80\x94", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"};
    for (int i = 0; i < 60; ++i)
        texts.push_back(randomText(random, size_t(1 + i % 12)));
    int changedLength = 0, keptLength = 0;
    for (const TCodePageInfo &row : CodePageList()) {
        for (const TConversion convert : {row.convertToWin, row.convertFromWin}) {
            const codepages::ByteTable *table = convert ? ConversionTable(convert) : nullptr;
            if (!table)
                continue;
            for (const std::string &text : texts) {
                const std::string expected = ConvertUtf8Text(text, convert);
                for (size_t split = 0; split <= text.size(); ++split) {
                    std::string out = "left over";
                    const bool kept = ConvertUtf8Into(SplitText(std::string_view(text).substr(0, split),
                                                                std::string_view(text).substr(split)),
                                                      *table, out);
                    ASSERT_EQ(out, expected) << row.key << " split at " << split;
                    // Lengths kept means each character's bytes stood where its old ones did.
                    bool same = expected.size() == text.size();
                    for (size_t i = 0; same && i < text.size();) {
                        const size_t length = std::max<size_t>(1, utf8::charAt(std::string_view(text), i).length);
                        same = ConvertUtf8Text(text.substr(i, length), convert).size() == length;
                        i += length;
                    }
                    ASSERT_EQ(kept, same) << row.key << " split at " << split;
                    (kept ? keptLength : changedLength) += 1;
                }
            }
        }
    }
    EXPECT_GT(keptLength, 0);
    EXPECT_GT(changedLength, 0);
}

TEST(Utf8Convert, RussianGoesThroughTheTableAndTheRestStays) {
    // "Привет → ә" to KOI8-R: each Russian letter becomes the Windows-1251
    // character of its KOI8-R byte; the arrow and "ә" stay.
    const TCodePageInfo *koi = FindCodePage(CodePage::Koi8r);
    ASSERT_TRUE(koi && koi->convertFromWin);
    const std::string text = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xE2\x86\x92 \xD3\x99";
    const std::string expected = WinToUtf8(koi->convertFromWin(Utf8ToWin("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"))) +
                                 " \xE2\x86\x92 \xD3\x99";
    EXPECT_EQ(ConvertUtf8Text(text, koi->convertFromWin), expected);
    EXPECT_NE(ConvertUtf8Text(text, koi->convertFromWin), text);
}

} // namespace
