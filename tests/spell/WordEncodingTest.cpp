// Words between Windows-1251 and the encodings dictionaries are written in,
// checked against the system's iconv.
#include "spell/WordEncoding.h"
#include "spell/WordSplit.h"
#include "support/Iconv.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every letter of the code page, one word each.
std::vector<std::string> letterWords() {
    std::vector<std::string> out;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end. Each word is a single byte, so a failure in the round trip points at one letter.
    for (int b = 0; b < 256; ++b)
        if (isLatinLetter(static_cast<unsigned char>(b)) || isCyrillicLetter(static_cast<unsigned char>(b)))
            out.emplace_back(1, static_cast<char>(b));
    return out;
}

// Pairs an encoding with the name iconv knows it by; the name also labels failures and, with its
// hyphens replaced, the test itself.
struct EncodingCase {
    DictEncoding encoding;
    const char *iconvName;
};

class WordEncodingRoundTrip : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(WordEncodingRoundTrip, EveryLetterAsIconvWritesIt) {
    const EncodingCase c = GetParam();
    // Counts the letters that got past the refusal check, for the floor after the loop.
    int encoded = 0;
    for (const std::string &word : letterWords()) {
        bool iconvOk = false;
        const std::string expected = testsupport::runIconv("CP1251", c.iconvName, word, &iconvOk);
        const std::optional<std::string> ours = encodeWord(word, c.encoding);
        // Both sides must agree on whether the encoding has the letter at all: for ISO-8859-1
        // iconv refuses the Cyrillic letters, and encodeWord has to return nullopt for the same
        // ones. The byte is printed as a number, since the raw character would not be readable
        // UTF-8.
        ASSERT_EQ(ours.has_value(), iconvOk) << c.iconvName << " byte " << int(static_cast<unsigned char>(word[0]));
        if (!ours)
            continue;
        ++encoded;
        EXPECT_EQ(*ours, expected) << c.iconvName << " byte " << int(static_cast<unsigned char>(word[0]));
        EXPECT_EQ(decodeWord(*ours, c.encoding), word) << c.iconvName;
    }
    // 26 capitals and 26 small letters make 52. Without this floor, an encoding that both sides
    // refused entirely would skip every comparison and still pass.
    EXPECT_GE(encoded, 52); // the Latin letters at least
}

INSTANTIATE_TEST_SUITE_P(Encodings, WordEncodingRoundTrip,
                         ::testing::Values(EncodingCase{DictEncoding::Utf8, "UTF-8"},
                                           EncodingCase{DictEncoding::Koi8r, "KOI8-R"},
                                           EncodingCase{DictEncoding::Cp1251, "CP1251"},
                                           EncodingCase{DictEncoding::Iso8859_5, "ISO-8859-5"},
                                           EncodingCase{DictEncoding::Iso8859_1, "ISO-8859-1"}),
                         [](const ::testing::TestParamInfo<EncodingCase> &info) {
                             // GoogleTest allows only letters, digits and underscores in a
                             // parameter's name, so "ISO-8859-5" becomes "ISO_8859_5".
                             std::string name = info.param.iconvName;
                             for (char &ch : name)
                                 if (ch == '-')
                                     ch = '_';
                             return name;
                         });

TEST(WordEncoding, NamesAsAffixFilesGiveThem) {
    EXPECT_EQ(dictEncodingFromName("UTF-8"), DictEncoding::Utf8);
    // Case makes no difference to the lookup.
    EXPECT_EQ(dictEncodingFromName("utf-8"), DictEncoding::Utf8);
    EXPECT_EQ(dictEncodingFromName("KOI8-R"), DictEncoding::Koi8r);
    EXPECT_EQ(dictEncodingFromName("microsoft-cp1251"), DictEncoding::Cp1251);
    EXPECT_EQ(dictEncodingFromName("ISO8859-5"), DictEncoding::Iso8859_5);
    EXPECT_EQ(dictEncodingFromName("ISO8859-1"), DictEncoding::Iso8859_1);
    // A well-formed name of an encoding with no enumerator of its own, and an empty name, both
    // give Unknown instead of a nearest match.
    EXPECT_EQ(dictEncodingFromName("ISO8859-7"), DictEncoding::Unknown);
    EXPECT_EQ(dictEncodingFromName(""), DictEncoding::Unknown);
}

TEST(WordEncoding, UnknownEncodingPassesPlainAsciiOnly) {
    EXPECT_EQ(encodeWord("word", DictEncoding::Unknown), "word");
    // Bytes above 0x7F mean nothing without a known encoding, so they are refused in both
    // directions and not passed through.
    EXPECT_EQ(encodeWord("\xEC\xE8\xF0", DictEncoding::Unknown), std::nullopt);
    EXPECT_EQ(decodeWord("\xEC\xE8\xF0", DictEncoding::Unknown), std::nullopt);
}

TEST(WordEncoding, SuggestionsTheCodePageCannotHoldAreRefused) {
    EXPECT_EQ(decodeWord("caf\xC3\xA9", DictEncoding::Utf8), std::nullopt);   // é
    EXPECT_EQ(decodeWord("caf\xE9", DictEncoding::Iso8859_1), std::nullopt);  // é
    EXPECT_EQ(decodeWord("\xD0", DictEncoding::Utf8), std::nullopt);          // cut
    EXPECT_EQ(decodeWord("\xFF\xFE", DictEncoding::Utf8), std::nullopt);      // not UTF-8
    // Windows-1251 does have a numero sign, at 0xB9, so this refusal is not for want of a place in
    // the code page, unlike é above.
    EXPECT_EQ(decodeWord("\xF0", DictEncoding::Iso8859_5), std::nullopt);     // numero sign
}

} // namespace
