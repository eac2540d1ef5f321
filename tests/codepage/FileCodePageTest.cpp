#include "codepage/FileCodePage.h"
#include "support/Iconv.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using testsupport::iconvEachByte;
using testsupport::runIconv;

namespace {

const TFileCodePage &page(std::string_view key) {
    const TFileCodePage *found = FindFileCodePage(key);
    EXPECT_NE(found, nullptr) << key;
    return found ? *found : Windows1251Page();
}

std::vector<int> upperBytes() {
    std::vector<int> bytes;
    for (int b = 0x80; b < 0x100; ++b)
        bytes.push_back(b);
    return bytes;
}

// A pangram with Yo, (c) and the degree sign, in UTF-8.
const std::string Pangram = "Съешь же ещё этих мягких французских булок, Ёлка © 20°";

} // namespace

TEST(FileCodePage, PagesInMenuOrderWithStableKeys) {
    std::vector<std::string_view> keys, names;
    for (const TFileCodePage *p : FileCodePages()) {
        keys.push_back(p->key);
        names.push_back(p->name);
    }
    EXPECT_EQ(keys, (std::vector<std::string_view>{"windows-1251", "cp866", "koi8-r", "utf-8", "utf-8-bom",
                                                    "iso-8859-5", "mac-cyrillic", "ibm855", "utf-16le", "utf-16be"}));
    EXPECT_EQ(names, (std::vector<std::string_view>{"Windows-1251", "DOS (CP866)", "KOI8-R", "UTF-8", "UTF-8 with BOM",
                                                     "ISO-8859-5", "Mac Cyrillic", "IBM855", "UTF-16 LE", "UTF-16 BE"}));
    EXPECT_EQ(&Windows1251Page(), FindFileCodePage("windows-1251"));
    EXPECT_EQ(FindFileCodePage("KOI8-R"), nullptr); // keys are exact
    EXPECT_EQ(FindFileCodePage(""), nullptr);
}

// Each byte of KOI8-R reads as the Windows-1251 byte iconv gives for it, and
// is refused exactly where iconv finds no Windows-1251 character.
TEST(FileCodePage, KoiBytesAgreeWithIconv) {
    const TFileCodePage &koi = page("koi8-r");
    const std::vector<std::string> images = iconvEachByte("KOI8-R", "CP1251", upperBytes());
    for (int b = 0x80; b < 0x100; ++b) {
        const std::string &image = images[b - 0x80];
        const int expected = image.size() == 1 ? static_cast<unsigned char>(image[0]) : -1;
        EXPECT_EQ(koi.toWin[b], expected) << std::hex << b;
    }
    for (int b = 0; b < 0x80; ++b)
        EXPECT_EQ(koi.toWin[b], b);
}

// The DOS page keeps the conversions' pairing: every byte reads, and the
// characters both code pages have go where iconv puts them.
TEST(FileCodePage, DosBytesAllReadAndSharedOnesAgreeWithIconv) {
    const TFileCodePage &dos = page("cp866");
    const std::vector<std::string> images = iconvEachByte("CP866", "CP1251", upperBytes());
    for (int b = 0; b < 0x100; ++b) {
        ASSERT_GE(dos.toWin[b], 0) << std::hex << b;
        if (b >= 0x80 && images[b - 0x80].size() == 1)
            EXPECT_EQ(dos.toWin[b], static_cast<unsigned char>(images[b - 0x80][0])) << std::hex << b;
    }
}

// What decodes, encodes back to itself, in every page.
TEST(FileCodePage, TablesAreEachOthersInverse) {
    for (const TFileCodePage *p : FileCodePages()) {
        if (p->kind != TFileCodePage::Kind::SingleByte)
            continue;
        for (int b = 0; b < 256; ++b) {
            if (p->toWin[b] >= 0)
                EXPECT_EQ(p->fromWin[p->toWin[b]], b) << p->key << " byte " << b;
            if (p->fromWin[b] >= 0)
                EXPECT_EQ(p->toWin[p->fromWin[b]], b) << p->key << " win byte " << b;
        }
    }
}

// A real text in each page: it decodes to the Windows-1251 iconv gives and
// encodes back to the file's bytes.
TEST(FileCodePage, TextDecodesLikeIconvAndEncodesBack) {
    const std::string noCopyright = "Съешь же ещё этих мягких французских булок, Ёлка 20°";
    const std::string plainPangram = "Съешь же ещё этих мягких французских булок, Ёлка 20";
    const struct {
        std::string_view key;
        std::string iconvName;
        std::string text; // UTF-8
        std::string mark;
    } cases[] = {
        {"windows-1251", "CP1251", Pangram + "\r\nвторая", ""},
        {"koi8-r", "KOI8-R", Pangram + "\r\nвторая", ""},
        {"cp866", "CP866", noCopyright + "\nвторая", ""},
        {"iso-8859-5", "ISO-8859-5", plainPangram + "\nвторая", ""},
        {"mac-cyrillic", "MAC-CYRILLIC", Pangram + "\r\nвторая", ""},
        {"ibm855", "IBM855", plainPangram + "\r\nвторая", ""},
        {"utf-8", "UTF-8", Pangram + "\rвторая", ""},
        {"utf-8-bom", "UTF-8", Pangram + "\r\nвторая", "\xEF\xBB\xBF"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key));
        const TFileCodePage &p = page(c.key);
        const std::string file = c.mark + runIconv("UTF-8", c.iconvName, c.text);
        EXPECT_FALSE(CheckLossless(p, file));
        std::string bytes = file;
        ASSERT_FALSE(DecodeInPlace(p, bytes));
        // A UTF-8 file is a UTF-8 document of its own bytes, the mark taken off.
        EXPECT_EQ(bytes, EncodingOf(p) == TextEncoding::Utf8 ? c.text : runIconv("UTF-8", "CP1251", c.text));
        std::string back;
        EXPECT_FALSE(Encode(p, EncodingOf(p), {std::string_view(bytes).substr(0, 7), std::string_view(bytes).substr(7)},
                            back));
        EXPECT_EQ(back, file);
    }
}

// Files a page is not lossless for: how much does not fit and where the first
// is; the bytes stay as they were.
TEST(FileCodePage, NotLosslessCountsAndLocatesAndKeepsTheBytes) {
    const struct {
        std::string_view key;
        std::string file;
        std::size_t count, offset, line, column;
    } cases[] = {
        // KOI8-R box drawing (0x80, 0xA0) on the third line, after CR LF and LF.
        {"koi8-r", "\xF0\xD2\xC9\r\n\xD7\xC5\n\xD4\xD2\x80\xC1\xA0", 2, 10, 2, 2},
        // A lone CR ends a line too.
        {"koi8-r", "ab\rc\x95", 1, 4, 1, 1},
        // Not UTF-8 but for a character or two: Windows-1251 "Привет" and a
        // lone sign, then KOI8-R; counted in bytes in no sequence.
        {"utf-8", "\xE2\x86\x92\r\n\xCF\xF0\xE8\xE2\xE5\xF2", 6, 5, 1, 0},
        {"utf-8", "\xF0\xD2\xC9", 3, 0, 0, 0},
        // A byte-order mark where the page has none, and none where it has one.
        {"utf-8", "\xEF\xBB\xBFtext", 1, 0, 0, 0},
        {"utf-8-bom", "text", 1, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.file);
        const TFileCodePage &p = page(c.key);
        const TUnfit checked = CheckLossless(p, c.file);
        EXPECT_EQ(checked.count, c.count);
        EXPECT_EQ(checked.offset, c.offset);
        EXPECT_EQ(checked.line, c.line);
        EXPECT_EQ(checked.column, c.column);
        std::string bytes = c.file;
        const TUnfit decoded = DecodeInPlace(p, bytes);
        EXPECT_EQ(decoded.count, c.count);
        EXPECT_EQ(decoded.offset, c.offset);
        EXPECT_EQ(bytes, c.file);
    }
}

TEST(FileCodePage, EveryDosFileIsLossless) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const TFileCodePage &dos = page("cp866");
    std::string bytes = all;
    ASSERT_FALSE(DecodeInPlace(dos, bytes));
    std::string back;
    ASSERT_FALSE(Encode(dos, {bytes}, back));
    EXPECT_EQ(back, all);
}

// The lossless rule itself, over random bytes weighted towards what trips
// the decoders: whenever a page accepts bytes, decoding then encoding gives
// them back; whenever it refuses, they are untouched.
TEST(FileCodePage, RandomBytesRoundTripExactlyWhenAccepted) {
    std::mt19937 random(20);
    const std::string pieces[] = {"\xD0", "\x9F", "\xEF\xBB\xBF", "\xE2\x82\xAC", "\r", "\n", "a", "\xC1", "\xA3"};
    int accepted = 0;
    for (int round = 0; round < 4000; ++round) {
        std::string file;
        const int length = static_cast<int>(random() % 12);
        for (int i = 0; i < length; ++i) {
            if (random() % 2)
                file += pieces[random() % std::size(pieces)];
            else
                file += static_cast<char>(random() % 256);
        }
        for (const TFileCodePage *p : FileCodePages()) {
            std::string bytes = file;
            const TUnfit unfit = DecodeInPlace(*p, bytes);
            EXPECT_EQ(bool(unfit), bool(CheckLossless(*p, file)));
            if (unfit) {
                EXPECT_EQ(bytes, file) << p->key;
                EXPECT_LT(unfit.offset, std::max<std::size_t>(file.size(), 1)) << p->key;
                continue;
            }
            ++accepted;
            std::string back;
            const std::size_t half = bytes.size() / 2;
            EXPECT_FALSE(Encode(*p, EncodingOf(*p),
                                {std::string_view(bytes).substr(0, half), std::string_view(bytes).substr(half)}, back));
            EXPECT_EQ(back, file) << p->key;
        }
    }
    EXPECT_GT(accepted, 4000);
}

// Saving in a page that lacks a character of the text: nothing written, the
// count, and the first one's line and column, also when a CR LF is split
// between the two pieces of the editor's buffer.
TEST(FileCodePage, EncodeRefusesWhatThePageCannotHold) {
    const TFileCodePage &koi = page("koi8-r");
    // "Дом\r" | "\nномер \xB9 5 и \x97" (the numero sign and the em dash).
    const std::string first = "\xC4\xEE\xEC\r";
    const std::string second = "\n\xED\xEE\xEC\xE5\xF0 \xB9 5 \xE8 \x97";
    std::string out = "old";
    const TUnfit unfit = Encode(koi, {first, second}, out);
    EXPECT_EQ(unfit.count, 2u);
    EXPECT_EQ(unfit.offset, first.size() + 7);
    EXPECT_EQ(unfit.line, 1u);
    EXPECT_EQ(unfit.column, 6u);
    EXPECT_TRUE(out.empty());
    const TUnfit found = FindUnfit(koi, {first, second});
    EXPECT_EQ(found.count, 2u);
    EXPECT_EQ(found.offset, unfit.offset);
    EXPECT_EQ(found.line, 1u);
    EXPECT_EQ(found.column, 6u);
    // Windows-1251 and UTF-8 hold every character of the text.
    for (std::string_view key : {"windows-1251", "utf-8", "utf-8-bom"})
        EXPECT_FALSE(FindUnfit(page(key), {first, second})) << key;
}

// A UTF-8 file keeps every byte as a UTF-8 document, characters no one-byte
// page has and bytes in no valid sequence alike; saving that text in a
// one-byte page refuses them, counted and placed in characters.
TEST(FileCodePage, Utf8TextKeepsEveryByteAndOneBytePagesRefuseWhatTheyLack) {
    const struct {
        std::string text;
        std::size_t count, offset, line, column;
    } cases[] = {
        // A CJK sign, then an emoji, on the second line.
        {"\xD0\x9F\xD1\x80\xD0\xB8\r\n\xD0\xBC\xE4\xB8\xAD \xF0\x9F\x98\x80", 2, 10, 1, 1},
        // Not UTF-8: a stray byte, an overlong NUL, a cut sequence.
        {"ok\n\xD0 x", 1, 3, 1, 0},
        {"\xC0\x80", 2, 0, 0, 0},
        {"abc\xD0", 1, 3, 0, 3},
        // U+20AF, a sign of three bytes neither page has.
        {"\xD0\x9F\xE2\x82\xAF", 1, 2, 0, 1},
    };
    // Russian text around them makes each file mostly UTF-8.
    const std::string russian = " \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD0\xBC\xD0\xB8\xD1\x80 ";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        for (std::string_view key : {"utf-8", "utf-8-bom"}) {
            const TFileCodePage &p = page(key);
            const std::string text = c.text + russian;
            const std::string file = (p.byteOrderMark ? "\xEF\xBB\xBF" : "") + text;
            std::string bytes = file;
            ASSERT_FALSE(DecodeInPlace(p, bytes)) << key;
            EXPECT_EQ(bytes, text);
            std::string back;
            ASSERT_FALSE(Encode(p, TextEncoding::Utf8, {bytes}, back));
            EXPECT_EQ(back, file);
        }
        for (std::string_view key : {"windows-1251", "koi8-r"}) {
            const std::string_view text = c.text;
            const std::size_t half = std::min<std::size_t>(2, text.size()); // at a character boundary, as the halves part
            std::string out = "old";
            const TUnfit unfit = Encode(page(key), TextEncoding::Utf8, {text.substr(0, half), text.substr(half)}, out);
            EXPECT_EQ(unfit.count, c.count) << key;
            EXPECT_EQ(unfit.offset, c.offset) << key;
            EXPECT_EQ(unfit.line, c.line) << key;
            EXPECT_EQ(unfit.column, c.column) << key;
            EXPECT_TRUE(out.empty());
            const TUnfit found = FindUnfit(page(key), TextEncoding::Utf8, {text});
            EXPECT_EQ(found.count, c.count) << key;
            EXPECT_EQ(found.column, c.column) << key;
        }
    }
    // What the page has goes through it: "При" in KOI8-R.
    std::string out;
    ASSERT_FALSE(Encode(page("koi8-r"), TextEncoding::Utf8, {"\xD0\x9F\xD1\x80\xD0\xB8"}, out));
    EXPECT_EQ(out, "\xF0\xD2\xC9");
}

// Every Windows-1251 character written as UTF-8, as iconv writes it (0x98,
// unassigned, has no character iconv knows).
TEST(FileCodePage, Utf8EncodingAgreesWithIconv) {
    std::string text;
    for (int b = 1; b < 256; ++b)
        if (b != 0x98)
            text += static_cast<char>(b);
    std::string out;
    ASSERT_FALSE(Encode(page("utf-8-bom"), {text}, out));
    EXPECT_EQ(out, "\xEF\xBB\xBF" + runIconv("CP1251", "UTF-8", text));
}

TEST(FileCodePage, Utf8PageFollowsTheFilesMark) {
    const TFileCodePage &plain = page("utf-8"), &marked = page("utf-8-bom"), &koi = page("koi8-r");
    EXPECT_EQ(&PageAsFound(plain, "\xEF\xBB\xBFx"), &marked);
    EXPECT_EQ(&PageAsFound(marked, "x"), &plain);
    EXPECT_EQ(&PageAsFound(marked, ""), &plain);
    EXPECT_EQ(&PageAsFound(koi, "\xEF\xBB\xBFx"), &koi);
}
