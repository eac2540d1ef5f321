#include "file/CodePageFile.h"
#include "file/ContentHash.h"
#include "file/DocumentFile.h"
#include "text/LineBreaks.h"
#include "text/TextDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

void writeFile(const QString &path, const std::string &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
}

std::string readFile(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return f.readAll().toStdString();
}

// The reason a load gives, or "" when it succeeds.
std::string loadError(TextDocument &doc, const QString &path, int limit = 0) {
    try {
        loadDocument(doc, FilePath(path), limit);
    } catch (const EFileError &e) {
        return e.what();
    }
    return {};
}

class DocumentFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TextDocument doc;
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
};

TEST_F(DocumentFile, LoadsEveryByteValueAndTheStyle) {
    std::string bytes;
    for (int b = 0; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            bytes += char(b);
    }
    bytes += "\n\x98\xFF\n";
    writeFile(path("all.bin"), bytes);
    doc.replace(0, 0, "old");
    doc.setModified(true);
    int64_t lastDone = -1, lastTotal = -1;
    loadDocument(doc, FilePath(path("all.bin")), 0, [&](int64_t done, int64_t total) {
        lastDone = done;
        lastTotal = total;
    });
    EXPECT_EQ(doc.text(), bytes);
    EXPECT_EQ(doc.lineBreak(), LineBreak::Lf);
    EXPECT_EQ(doc.lineCount(), 3);
    EXPECT_FALSE(doc.canUndo());
    EXPECT_TRUE(doc.modified()); // the caller's to clear
    EXPECT_EQ(lastDone, int64_t(bytes.size()));
    EXPECT_EQ(lastTotal, int64_t(bytes.size()));
}

TEST_F(DocumentFile, MixedBreaksAreKeptAsTheyCame) {
    writeFile(path("mixed.txt"), "a\rb\r\nc\nd\r\r\n");
    loadDocument(doc, FilePath(path("mixed.txt")), 0);
    EXPECT_EQ(doc.lineBreak(), LineBreak::Cr);
    EXPECT_EQ(doc.text(), "a\rb\r\nc\nd\r\r\n");
    EXPECT_EQ(doc.lineCount(), 6);
    EXPECT_TRUE(doc.mixedLineBreaks());
    SaveInPage(doc.halves(), FilePath(path("mixed.txt")), Windows1251Page());
    QFile saved(path("mixed.txt"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().toStdString(), "a\rb\r\nc\nd\r\r\n");
}

// The load finds the lines and the fingerprint block by block as it reads;
// a break cut by any power-of-two block from 64 KB up (a CR LF, or a CR
// whose next byte decides it is no CR LF) must come out as from the whole.
TEST_F(DocumentFile, ALargeFileReadInBlocksHasTheLinesAndFingerprintOfTheWhole) {
    std::string bytes(size_t(5) << 20, 'a');
    for (size_t at = 65536; at < bytes.size(); at += 65536) {
        const bool crlf = (at / 65536) % 3 != 0;
        bytes[at - 1] = '\r';
        bytes[at] = crlf ? '\n' : 'b';
        if (at % 7 == 0)
            bytes[at + 1] = '\n';
    }
    bytes.back() = '\r'; // the last byte, with nothing to join
    writeFile(path("large.txt"), bytes);
    ContentHash whole;
    whole.add(bytes);
    const TextLines expected = scanLines(bytes);

    struct Case {
        const char *what;
        LoadFilter filter;
        bool fingerprinted;
    };
    const Case cases[] = {
        {"no filter", {}, true},
        {"a filter that keeps the bytes", [](std::string &, const TUtf8Census &) { return Filtered::Kept; }, true},
        {"a filter that changes them",
         [](std::string &b, const TUtf8Census &) {
             b[10] = '\n';
             return Filtered::Changed;
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<uint64_t> fingerprint = loadDocument(doc, FilePath(path("large.txt")), 0, {}, c.filter);
        EXPECT_TRUE(doc.check()); // the line index is the text's own
        if (c.fingerprinted) {
            EXPECT_EQ(doc.text(), bytes);
            EXPECT_EQ(doc.lineCount(), int(expected.starts.size()));
            EXPECT_EQ(doc.mixedLineBreaks(), expected.counts.mixed());
            ASSERT_TRUE(fingerprint.has_value());
            EXPECT_EQ(*fingerprint, whole.value());
        } else {
            EXPECT_EQ(doc.lineCount(), int(expected.starts.size()) + 1);
            EXPECT_FALSE(fingerprint.has_value());
        }
    }
}

TEST_F(DocumentFile, TheLimitIsTheLargestFileTaken) {
    writeFile(path("hundred.txt"), std::string(100, 'x'));
    EXPECT_EQ(loadError(doc, path("hundred.txt"), 99), std::strerror(EFBIG));
    EXPECT_EQ(doc.length(), 0);
    EXPECT_EQ(loadError(doc, path("hundred.txt"), 100), "");
    EXPECT_EQ(doc.length(), 100);
}

// A file whose stated size is 0 but that holds more (as the system's own
// files do) is read to its end, and refused once it passes the limit.
TEST_F(DocumentFile, AFileThatUnderstatesItsSizeStopsAtTheLimit) {
    const QString proc = QStringLiteral("/proc/self/status");
    if (!QFileInfo(proc).isFile() || QFileInfo(proc).size() != 0)
        GTEST_SKIP() << "no file here that understates its size";
    EXPECT_EQ(loadError(doc, proc, 10), std::strerror(EFBIG));
    EXPECT_EQ(doc.length(), 0);
    EXPECT_EQ(loadError(doc, proc, 0), "");
    EXPECT_GT(doc.length(), 10);
    EXPECT_EQ(doc.text(0, 5), "Name:");
}

TEST_F(DocumentFile, WhatIsNotARegularFileIsRefusedWithItsReason) {
    // A FIFO without a writer: opening it would wait for ever.
    ASSERT_EQ(::mkfifo(path("fifo").toLocal8Bit().constData(), 0600), 0);
    doc.replace(0, 0, "kept");
    struct Case {
        QString path;
        std::string reason;
    };
    const Case cases[] = {
        {path("fifo"), "Not a regular file"},
        {QStringLiteral("/dev/zero"), "Not a regular file"},
        {QStringLiteral("/dev/null"), "Not a regular file"},
        {dir.path(), std::strerror(EISDIR)},
        {path("missing.txt"), "No such file or directory"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(loadError(doc, c.path), c.reason);
        EXPECT_EQ(doc.text(), "kept");
    }
}

TEST_F(DocumentFile, AnUnreadableFileSaysPermissionDenied) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    writeFile(path("secret.txt"), "x");
    QFile::setPermissions(path("secret.txt"), QFileDevice::Permissions());
    EXPECT_EQ(loadError(doc, path("secret.txt")), "Permission denied");
}

TEST_F(DocumentFile, SavesTheTextByteForByteAcrossTheGap) {
    writeFile(path("doc.txt"), "first\r\nsecond\r\nthird");
    loadDocument(doc, FilePath(path("doc.txt")), 0);
    doc.replace(9, 2, "X\nY"); // an edit in the middle leaves the gap there
    const std::string expected = "first\r\nseX\r\nYnd\r\nthird";
    ASSERT_EQ(doc.text(), expected);
    SaveInPage(doc.halves(), FilePath(path("out.txt")), Windows1251Page());
    EXPECT_EQ(readFile(path("out.txt")), expected);
    // And over an existing file, shorter than it.
    doc.replace(0, doc.length(), "z");
    SaveInPage(doc.halves(), FilePath(path("out.txt")), Windows1251Page());
    EXPECT_EQ(readFile(path("out.txt")), "z");
}

TEST_F(DocumentFile, ASaveThatCannotWriteSaysWhy) {
    doc.replace(0, 0, "x");
    try {
        SaveInPage(doc.halves(), FilePath(path("no/such/folder/x.txt")), Windows1251Page());
        FAIL() << "saved into a missing folder";
    } catch (const EFileError &e) {
        EXPECT_EQ(std::string(e.what()), "No such file or directory");
    }
}

} // namespace

// The filter is given the census of the bytes it is handed, taken block by
// block on the worker beside the read: characters cut by the blocks' edges
// are whole characters, stray bytes are counted wherever they stand, and
// the bytes past the size the file had at first are counted too.
TEST_F(DocumentFile, TheFilterIsGivenTheCensusOfTheBytes) {
    const std::size_t block = std::size_t(1) << 20;
    // Before each block's edge (at an offset from it), a character or a
    // stray byte.
    const struct {
        std::ptrdiff_t offset;
        std::string bytes;
    } atEdges[] = {
        {-1, "\xE2\x80\x94"}, {-2, "\xE2\x80\x94"}, {1, "\xFF"}, {-1, "\xD0\x96"}, {-7, "\x80"}, {-3, "\xF0\x9F\x98\x80"},
    };
    std::string bytes;
    for (std::size_t k = 1; k <= std::size(atEdges); ++k) {
        const std::size_t at = k * block + atEdges[k - 1].offset;
        const std::string unit = "\xD0\x94\xD0\xB0, \xE2\x80\x94 ok\n"; // "Да, — ok"
        while (bytes.size() + unit.size() <= at)
            bytes += unit;
        bytes.append(at - bytes.size(), 'x');
        bytes += atEdges[k - 1].bytes;
    }
    bytes += "ok \xD0"; // cut by the end
    for (const std::size_t size : {std::size_t(3000), bytes.size()}) { // without the worker and with it
        SCOPED_TRACE(size);
        const std::string file = bytes.substr(0, size);
        writeFile(path("census.txt"), file);
        TUtf8Census given;
        std::string handed;
        loadDocument(doc, FilePath(path("census.txt")), 0, {}, [&](std::string &b, const TUtf8Census &census) {
            given = census;
            handed = b;
            return Filtered::Kept;
        });
        EXPECT_EQ(handed, file);
        const TUtf8Census expected = CensusOf(file);
        EXPECT_EQ(given.multiByte, expected.multiByte);
        EXPECT_EQ(given.invalid, expected.invalid);
        EXPECT_EQ(given.firstInvalid, expected.firstInvalid);
        if (size == bytes.size()) {
            EXPECT_EQ(given.invalid, 3u); // FF, 80 and the last lead
            EXPECT_EQ(given.firstInvalid, 3 * block + 1);
        }
    }
}
