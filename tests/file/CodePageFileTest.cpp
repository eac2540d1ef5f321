#include "file/CodePageFile.h"
#include "codepage/FilePageChoice.h"
#include "file/ContentHash.h"
#include "text/LineBreaks.h"
#include "text/TextDocument.h"
#include "support/Iconv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using testsupport::runIconv;

namespace {

const TFileCodePage &page(std::string_view key) { return *FindFileCodePage(key); }

auto always(const TFileCodePage &p) {
    return [&p](std::string_view, const TUtf8Census &) -> const TFileCodePage & { return p; };
}

class CodePageFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TextDocument doc;
    QString path(const char *name = "doc.txt") const { return dir.filePath(QString::fromLatin1(name)); }
};

} // namespace

// A KOI8-R file read as KOI8-R is readable, saved unedited is the same bytes,
// and saved after an edit is still KOI8-R.
TEST_F(CodePageFileTest, KoiFileReadEditedAndSavedStaysKoi) {
    const std::string utf8 = "Привет, мир!\r\nЁж и ёлка\r\n";
    const std::string koi = runIconv("UTF-8", "KOI8-R", utf8);
    writeBytes(path(), koi);
    const TPageLoad load = LoadInPage(doc, FilePath(path()), 0, always(page("koi8-r")), false);
    EXPECT_EQ(load.page, &page("koi8-r"));
    EXPECT_FALSE(load.unfit);
    EXPECT_EQ(doc.text(), runIconv("UTF-8", "CP1251", utf8));

    EXPECT_FALSE(SaveInPage(doc.halves(), FilePath(path()), *load.page));
    EXPECT_EQ(readBytes(path()), koi);

    doc.replace(doc.length(), 0, "\xCA\xEE\xED\xE5\xF6"); // "Конец"
    EXPECT_FALSE(SaveInPage(doc.halves(), FilePath(path()), *load.page));
    EXPECT_EQ(readBytes(path()), runIconv("UTF-8", "KOI8-R", utf8 + "Конец"));
}

// A save in a page that lacks a character of the text writes nothing.
TEST_F(CodePageFileTest, SaveThatCannotHoldTheTextLeavesTheFile) {
    writeBytes(path(), "old bytes");
    doc.adopt("\xC4\xEE\xEC\r\n\xED\xEE\xEC\xE5\xF0 \xB9 5"); // "Дом", "номер № 5"
    const TUnfit unfit = SaveInPage(doc.halves(), FilePath(path()), page("koi8-r"));
    EXPECT_EQ(unfit.count, 1u);
    EXPECT_EQ(unfit.line, 1u);
    EXPECT_EQ(unfit.column, 6u);
    EXPECT_EQ(readBytes(path()), "old bytes");
    // Windows-1251 and UTF-8 hold it.
    EXPECT_FALSE(SaveInPage(doc.halves(), FilePath(path()), page("utf-8")));
    EXPECT_EQ(readBytes(path()), "Дом\r\nномер № 5");
}

// A page that is not lossless for the file: refused with the document's text
// kept, or read as Windows-1251 when the caller falls back.
TEST_F(CodePageFileTest, PageNotLosslessIsRefusedOrFallsBack) {
    const std::string file = "\xF0\xD2\xC9\r\n\x80\x80"; // KOI8-R with box drawing
    writeBytes(path(), file);
    doc.adopt("kept");
    const TPageLoad refused = LoadInPage(doc, FilePath(path()), 0, always(page("koi8-r")), false);
    EXPECT_EQ(refused.unfit.count, 2u);
    EXPECT_EQ(refused.unfit.line, 1u);
    EXPECT_EQ(refused.page, &page("koi8-r"));
    EXPECT_EQ(doc.text(), "kept");

    const TPageLoad fallen = LoadInPage(doc, FilePath(path()), 0, always(page("koi8-r")), true);
    EXPECT_EQ(fallen.page, &Windows1251Page());
    EXPECT_EQ(fallen.unfit.count, 2u);
    EXPECT_EQ(doc.text(), file);
}

// UTF-8 keeps the byte-order mark as found, whichever UTF-8 page was asked.
// A UTF-8 file is a UTF-8 document of its own bytes (the mark as found,
// bytes in no valid sequence kept), saved back byte for byte.
TEST_F(CodePageFileTest, Utf8FilesAreUtf8DocumentsSavedBackByteForByte) {
    const struct {
        std::string file, text;
        std::string_view page;
    } cases[] = {
        {"\xEF\xBB\xBF" "Да\nнет", "Да\nнет", "utf-8-bom"},
        {"Да\r\nнет \xE2\x86\x92 \xF0\x9F\x98\x80", "Да\r\nнет \xE2\x86\x92 \xF0\x9F\x98\x80", "utf-8"},
        // Mostly UTF-8: the bytes in no valid sequence are kept too.
        {"Да \xFF\xD0 нет, не так, совсем не так \xE2\x86", "Да \xFF\xD0 нет, не так, совсем не так \xE2\x86", "utf-8"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        writeBytes(path(), c.file);
        const TPageLoad load = LoadInPage(doc, FilePath(path()), 0, always(page("utf-8")), false);
        EXPECT_EQ(load.page, &page(c.page));
        EXPECT_EQ(doc.encoding(), TextEncoding::Utf8);
        EXPECT_EQ(doc.text(), c.text);
        EXPECT_FALSE(SaveInPage(doc.halves(), doc.encoding(), FilePath(path("copy.txt")), *load.page));
        EXPECT_EQ(readBytes(path("copy.txt")), c.file);
    }
}

// UTF-16 with its mark opens as a UTF-8 document and is saved back in
// UTF-16 with its mark, byte for byte; a file whose units do not pair is no
// UTF-16 and is read as bytes.
TEST_F(CodePageFileTest, Utf16WithItsMarkRoundTrips) {
    const std::string text = "Да→😀\r\n";
    const struct {
        std::string file;
        std::string_view key;
        std::string zhe; // "ж" in the file's order
    } cases[] = {
        {std::string("\xFF\xFE\x14\x04\x30\x04\x92\x21\x3D\xD8\x00\xDE\x0D\x00\x0A\x00", 16), "utf-16le",
         std::string("\x36\x04", 2)},
        {std::string("\xFE\xFF\x04\x14\x04\x30\x21\x92\xD8\x3D\xDE\x00\x00\x0D\x00\x0A", 16), "utf-16be",
         std::string("\x04\x36", 2)},
    };
    const auto recognise = [](std::string_view bytes, const TUtf8Census &census) -> const TFileCodePage & {
        return PageToTry(bytes, nullptr, true, &census);
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key));
        writeBytes(path(), c.file);
        const TPageLoad load = LoadInPage(doc, FilePath(path()), 0, recognise, true);
        ASSERT_EQ(load.page, &page(c.key));
        EXPECT_EQ(doc.encoding(), TextEncoding::Utf8);
        EXPECT_EQ(doc.text(), text);
        EXPECT_FALSE(SaveInPage(doc.halves(), doc.encoding(), FilePath(path("copy.txt")), *load.page));
        EXPECT_EQ(readBytes(path("copy.txt")), c.file);
        doc.replace(doc.length(), 0, "ж");
        EXPECT_FALSE(SaveInPage(doc.halves(), doc.encoding(), FilePath(path("copy.txt")), *load.page));
        EXPECT_EQ(readBytes(path("copy.txt")), c.file + c.zhe);
    }
    // A lone high surrogate: not UTF-16.
    writeBytes(path(), std::string("\xFF\xFE\x3D\xD8\x41\x00", 6));
    const TPageLoad lone = LoadInPage(doc, FilePath(path()), 0, recognise, true);
    EXPECT_EQ(lone.page->utf16, Utf16Order::None);
    EXPECT_EQ(doc.text(), std::string("\xFF\xFE\x3D\xD8\x41\x00", 6));
}

TEST_F(CodePageFileTest, MissingFileThrowsAsAnyLoad) {
    EXPECT_THROW(LoadInPage(doc, FilePath(path("missing.txt")), 0, always(page("koi8-r")), true), EFileError);
}

// The lines and the fingerprint the read found hold where the text is the
// file's bytes as they stand (Windows-1251, UTF-8) or those after its mark
// (UTF-8 with one), small or read in blocks beside a worker; where the page
// changed them (a one-byte page decoded), or kept a mark as text, they are
// found again. Either way they are the text's own.
TEST_F(CodePageFileTest, TheReadsLinesAndFingerprintHoldWhereTheBytesStand) {
    const std::string utf8 = "\xD0\x94\xD0\xB0\r\n\xD0\xBD\xD0\xB5\xD1\x82\n\xE2\x80\x94 ok\r"; // "Да", "нет", "— ok"
    std::string large;
    while (large.size() < (std::size_t(5) << 20))
        large += utf8 + "\r\n";
    const std::string mark = "\xEF\xBB\xBF";
    const struct {
        std::string file;
        std::string_view key;
        std::string text;
        bool fingerprinted;
    } cases[] = {
        {utf8, "utf-8", utf8, true},
        {mark + utf8, "utf-8-bom", utf8, true},
        {large, "utf-8", large, true},
        {mark + large, "utf-8-bom", large, true},
        {mark + "\n" + utf8, "utf-8-bom", "\n" + utf8, true},
        {mark, "utf-8-bom", "", true},
        {"\xC4\xE0\r\n\xED\xE5\xF2\nok\r", "windows-1251", "\xC4\xE0\r\n\xED\xE5\xF2\nok\r", true},
        {mark + utf8, "windows-1251", mark + utf8, false},
        {"\xE4\xC1\r\n\xCE\xC5\xD4\nok\r", "koi8-r", "\xC4\xE0\r\n\xED\xE5\xF2\nok\r", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << ", " << c.file.size() << " bytes");
        writeBytes(path(), c.file);
        std::optional<uint64_t> fingerprint;
        const TFileCodePage &asked = page(c.key == "utf-8-bom" ? "utf-8" : c.key); // the mark as found
        const TPageLoad load = LoadInPage(
            [&](const LoadFilter &filter) { fingerprint = loadDocument(doc, FilePath(path()), 0, {}, filter); },
            always(asked), false);
        EXPECT_EQ(load.page, &page(c.key));
        EXPECT_EQ(doc.text(), c.text);
        EXPECT_TRUE(doc.check()); // the line index is the text's
        EXPECT_EQ(doc.lineCount(), int(countBreaks(c.text)) + 1);
        ASSERT_EQ(fingerprint.has_value(), c.fingerprinted);
        if (fingerprint) {
            ContentHash hash;
            hash.add(c.text);
            EXPECT_EQ(*fingerprint, hash.value());
        }
    }
}
