// quillery --detect and --convert-to: the lines they print, the files they
// write, refuse or leave alone, and their exit status.

#include "file/FileCommands.h"

#include "codepage/FileCodePage.h"
#include "support/Iconv.h"
#include "support/TempDir.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using testsupport::runIconv;

// Runs DetectFiles and ConvertFiles on real files in a temporary folder and compares their exit
// status, their output and error lines and the bytes left on disk. A test turns one UTF-8 text
// into a source page with runIconv, stores it with put, builds a request where it converts, and
// collects the printed lines in a Lines. The expected bytes come from runIconv too, so they do not
// depend on the conversion under test. This shared text may hold only characters that each page
// used here has, and its two line ends fix the positions some tests expect.
const std::string Prose = "Привет, мир! Как твои дела? Вот новый рабочий документ.\nВторой абзац идет тут.\n";

// Gathers what a command prints. The sinks hold a pointer to this object, so it must outlive the
// call they are passed to. They add no separator, so the line feeds in the expected strings have
// to come from the command itself.
struct Lines {
    std::string out, err;
    LineSink outSink() {
        return [this](const std::string &line) { out += line; };
    }
    LineSink errSink() {
        return [this](const std::string &line) { err += line; };
    }
};

class FileCommands : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Writing again under the same name replaces the earlier bytes, which lets a loop start each
    // round from a fresh source.
    QString put(const char *name, const std::string &bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        writeBytes(path, bytes);
        return path;
    }
    // Serves both as the source in a page and as the bytes a conversion into that page must
    // produce.
    std::string in(const char *page) { return runIconv("UTF-8", page, Prose); }
    // Leaves encoding, outputDir and repair at their defaults: the source page is then recognised
    // file by file and the result goes over the source. Tests that need otherwise set the field
    // afterwards.
    TConvertRequest request(const char *target, QStringList files) {
        TConvertRequest r;
        r.files = std::move(files);
        r.target = FindFileCodePage(target);
        return r;
    }
};

TEST_F(FileCommands, DetectPrintsNamePageAndWhatTheOpenWouldSayForEachFile) {
    const std::string win = in("CP1251");
    // The garbled case takes Windows-1251 bytes for KOI8-R: "П" is CF, which KOI8-R reads as "о",
    // stored in Windows-1251 as EE. The twice case takes each UTF-8 byte for a Windows-1251
    // character. That works only while the text has no capital "И" (D0 98), because Windows-1251
    // assigns nothing to 98.
    const struct {
        const char *name;
        std::string bytes;
        const char *line; // after the name and a tab
    } cases[] = {
        {"koi.txt", in("KOI8-R"), "koi8-r\trecognised"},
        {"dos.txt", in("CP866"), "cp866\trecognised"},
        {"ibm.txt", in("IBM855"), "ibm855\trecognised"},
        {"utf8.txt", Prose, "utf-8\trecognised"},
        {"win.txt", win, "windows-1251\tdefault"},
        {"ascii.txt", "plain text\n", "windows-1251\tdefault"},
        {"garbled.txt", runIconv("KOI8-R", "CP1251", win), "windows-1251\tgarbled: windows-1251 read as koi8-r"},
        // Valid UTF-8 is a UTF-8 document of its bytes, garbled or not.
        {"twice.txt", runIconv("CP1251", "UTF-8", Prose), "utf-8\trecognised"},
    };
    QStringList files;
    std::string expected;
    // The expected output grows in the order of the arguments, so comparing it whole also checks
    // that the lines come in that order.
    for (const auto &c : cases) {
        files << put(c.name, c.bytes);
        expected += files.back().toStdString() + "\t" + c.line + "\n";
    }
    Lines lines;
    // Garbled text is a finding and not a failure, so the status is still 0.
    EXPECT_EQ(DetectFiles(files, lines.outSink(), lines.errSink()), 0);
    EXPECT_EQ(lines.out, expected);
    EXPECT_EQ(lines.err, "");
}

TEST_F(FileCommands, DetectGoesOnPastAFileItCannotReadAndExitsWithOne) {
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    const QString koi = put("koi.txt", in("KOI8-R"));
    Lines lines;
    // The two unreadable paths come before the good one, so the line for koi.txt can appear only
    // if the command carries on after an error.
    EXPECT_EQ(DetectFiles({missing, dir.path(), koi}, lines.outSink(), lines.errSink()), 1);
    EXPECT_EQ(lines.out, koi.toStdString() + "\tkoi8-r\trecognised\n");
    EXPECT_NE(lines.err.find(missing.toStdString() + ": "), std::string::npos) << lines.err;
    EXPECT_NE(lines.err.find(dir.path().toStdString() + ": "), std::string::npos) << lines.err; // a folder
}

TEST_F(FileCommands, DetectSaysWhyARecognisedPageWasNotUsed) {
    // KOI8-R text with a box-drawing sign that Windows-1251 lacks.
    const QString file = put("box.txt", in("KOI8-R") + "\x80\n");
    Lines lines;
    DetectFiles({file}, lines.outSink(), lines.errSink());
    // The shared text ends two lines, which puts the added 0x80 first on the third. Printed
    // positions count from 1, while the line and column in TUnfit count from 0.
    EXPECT_EQ(lines.out, file.toStdString() +
                             "\twindows-1251\tnot koi8-r: 1 character has no place in windows-1251, the first at "
                             "line 3, column 1\n");
}

TEST_F(FileCommands, ConvertWritesEachFileInThePageIntoTheFolderUnderItsName) {
    const QString out = dir.filePath(QStringLiteral("out/new")); // made by the command
    // Four source pages in one request with no encoding set: the page has to be found for each
    // file separately, not once for the whole run.
    const QStringList files = {put("koi.txt", in("KOI8-R")), put("dos.txt", in("CP866")),
                               put("win.txt", in("CP1251")), put("mac.txt", in("MAC-CYRILLIC"))};
    TConvertRequest r = request("utf-8", files);
    r.outputDir = out;
    Lines lines;
    EXPECT_EQ(ConvertFiles(r, lines.outSink(), lines.errSink()), 0) << lines.err;
    for (const char *name : {"koi.txt", "dos.txt", "win.txt", "mac.txt"})
        EXPECT_EQ(readBytes(out + QLatin1Char('/') + QLatin1String(name)), Prose) << name;
    EXPECT_EQ(readBytes(files[0]), in("KOI8-R")); // the sources stay
    EXPECT_NE(lines.out.find(files[0].toStdString() + "\tkoi8-r to utf-8, to " + out.toStdString() + "/koi.txt\n"),
              std::string::npos)
        << lines.out;
    EXPECT_EQ(lines.err, "");
    // A folder that cannot be made stops before any file.
    const QString blocker = put("blocker", "a file");
    // A path below a regular file can never become a folder. The request keeps the same readable
    // sources, so the folder alone causes the failure, and the empty output shows that no file was
    // begun.
    r.outputDir = blocker + QStringLiteral("/out");
    Lines again;
    EXPECT_EQ(ConvertFiles(r, again.outSink(), again.errSink()), 1);
    EXPECT_EQ(again.out, "");
    EXPECT_NE(again.err.find("cannot make the folder"), std::string::npos) << again.err;
}

TEST_F(FileCommands, ConvertRefusesAFileThePageCannotHoldAndLeavesItUntouched) {
    // "№" and the em dash: KOI8-R has neither.
    const std::string win = runIconv("UTF-8", "CP1251", "Первая строка\nДом №5 — там\n");
    const QString file = put("win.txt", win);
    const QString good = put("good.txt", in("CP1251"));
    // The refused file goes first, so the good one is converted only if a refusal does not end the
    // run.
    TConvertRequest r = request("koi8-r", {file, good});
    r.outputDir = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(r.outputDir));
    Lines lines;
    EXPECT_EQ(ConvertFiles(r, lines.outSink(), lines.errSink()), 1);
    // Comparing the whole error text also proves that the good file added nothing to it. The
    // column counts characters: "Дом " takes four, so "№" is at 5.
    EXPECT_EQ(lines.err, "quillery: " + file.toStdString() +
                             ": refused: 2 characters have no place in koi8-r, the first \"№\" (U+2116) at line 2, "
                             "column 5; left as it is\n");
    EXPECT_EQ(readBytes(file), win);
    EXPECT_FALSE(QFileInfo::exists(r.outputDir + QStringLiteral("/win.txt")));
    // The other file was still done.
    EXPECT_EQ(readBytes(r.outputDir + QStringLiteral("/good.txt")), in("KOI8-R"));
}

TEST_F(FileCommands, ConvertInPlaceKeepsTheModeAndWritesThroughALink) {
    const QString file = put("koi.txt", in("KOI8-R"));
    // With the common umask 022 a newly created file would get 0644, so 0640 shows that the mode
    // was carried over.
    ASSERT_EQ(::chmod(file.toLocal8Bit().constData(), 0640), 0);
    const QString link = dir.filePath(QStringLiteral("link.txt"));
    // The target is relative and is resolved from the link's own folder, where koi.txt lies.
    ASSERT_EQ(::symlink("koi.txt", link.toLocal8Bit().constData()), 0);
    TConvertRequest r = request("windows-1251", {link});
    Lines lines;
    EXPECT_EQ(ConvertFiles(r, lines.outSink(), lines.errSink()), 0) << lines.err;
    EXPECT_EQ(readBytes(file), in("CP1251"));
    // Renaming a new file onto the link's path would leave a regular file here and the old bytes
    // in koi.txt.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    struct stat st{};
    ASSERT_EQ(::stat(file.toLocal8Bit().constData(), &st), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(lines.out, link.toStdString() + "\tkoi8-r to windows-1251, over the file\n");
}

TEST_F(FileCommands, ConvertLeavesAFileAlreadyInThePageAlone) {
    const QString file = put("utf8.txt", Prose);
    ASSERT_EQ(::chmod(file.toLocal8Bit().constData(), 0600), 0);
    const QFileInfo before(file);
    TConvertRequest r = request("utf-8", {file});
    // Asking for repair must not cause a rewrite when there is nothing to repair.
    r.repair = true;
    Lines lines;
    EXPECT_EQ(ConvertFiles(r, lines.outSink(), lines.errSink()), 0);
    EXPECT_EQ(lines.out, file.toStdString() + "\tleft alone: already utf-8\n");
    EXPECT_EQ(QFileInfo(file).lastModified(), before.lastModified());
    EXPECT_EQ(readBytes(file), Prose);
}

TEST_F(FileCommands, ConvertRepairsGarbledTextOnlyWhenAsked) {
    const std::string win = in("CP1251");
    // Windows-1251 text read as KOI8-R and saved so: a Windows-1251 document.
    const std::string koi = runIconv("KOI8-R", "CP1251", win);
    // UTF-8 read as Windows-1251 and saved as UTF-8: a UTF-8 document of its
    // bytes, whose search looks past its own reading.
    const std::string twice = runIconv("CP1251", "UTF-8", Prose);
    // In the second case "П" is D0 9F in UTF-8. Read as Windows-1251 it is "Рџ", saved as D0 A0 D1
    // 9F. Writing those two characters in Windows-1251 gives D0 9F again, so the plain conversion
    // yields the UTF-8 text, and only repair goes on to real Windows-1251.
    const struct {
        std::string bytes;
        const char *asIs;     // without --repair
        std::string written;  // without --repair
        const char *repaired; // with it
    } cases[] = {
        {koi, "left alone: already windows-1251", koi,
         "repaired (windows-1251 read as koi8-r), windows-1251 to windows-1251"},
        // Its text as it reads, "РџСЂРёРІРµС‚", written in Windows-1251 is the
        // UTF-8 the garbling started from.
        {twice, "utf-8 to windows-1251", Prose,
         "repaired (utf-8 read as windows-1251, saved as utf-8), utf-8 to windows-1251"},
    };
    for (const auto &c : cases)
        for (const bool repair : {false, true}) {
            SCOPED_TRACE(std::string(c.asIs) + (repair ? ", repaired" : ""));
            // Written anew each round, because the round before may have converted it in place.
            const QString file = put("garbled.txt", c.bytes);
            TConvertRequest r = request("windows-1251", {file});
            r.repair = repair;
            Lines lines;
            EXPECT_EQ(ConvertFiles(r, lines.outSink(), lines.errSink()), 0) << lines.err;
            EXPECT_EQ(readBytes(file), repair ? win : c.written);
            // The ending ", over the file" is expected only where something was written. The first
            // case without repair is already in the target page, so its line stops after the
            // reason.
            EXPECT_EQ(lines.out, file.toStdString() + "\t" + (repair ? c.repaired : c.asIs) +
                                     (repair || c.written != c.bytes ? ", over the file\n" : "\n"));
        }
}

// A clean UTF-8 file is not "repaired" into Windows-1251 by the reading of
// its own bytes.
TEST_F(FileCommands, RepairLeavesCleanUtf8AsItIs) {
    const QString file = put("utf8.txt", Prose);
    // The target differs from the source page, so the file really is converted and a wrong repair
    // would show in both the line and the bytes.
    TConvertRequest r = request("koi8-r", {file});
    r.repair = true;
    Lines lines;
    EXPECT_EQ(ConvertFiles(r, lines.outSink(), lines.errSink()), 0) << lines.err;
    EXPECT_EQ(lines.out, file.toStdString() + "\tutf-8 to koi8-r, over the file\n");
    EXPECT_EQ(readBytes(file), in("KOI8-R"));
}

// A character KOI8-R lacks in a UTF-8 document is named as it is.
TEST_F(FileCommands, ARefusalNamesTheUtf8CharacterThePageLacks) {
    // Windows-1251 lacks this character as well, so it can be named only if the document is kept
    // as UTF-8 and not passed through that page.
    const QString file = put("cjk.txt", "мир\n中\n");
    TConvertRequest r = request("koi8-r", {file});
    Lines lines;
    EXPECT_EQ(ConvertFiles(r, lines.outSink(), lines.errSink()), 1);
    EXPECT_EQ(lines.err, "quillery: " + file.toStdString() +
                             ": refused: 1 character has no place in koi8-r, the first \"中\" (U+4E2D) at line 2, "
                             "column 1; left as it is\n");
    EXPECT_EQ(readBytes(file), "мир\n中\n");
}

TEST_F(FileCommands, ConvertInAnAskedPageThatIsNotLosslessRefusesTheFile) {
    const QString file = put("win.txt", runIconv("UTF-8", "CP1251", "Дом №5\n"));
    // UTF-8 can hold any character, so the refusal must come from reading the file in the asked
    // page and not from writing the result.
    TConvertRequest r = request("utf-8", {file});
    r.encoding = FindFileCodePage("koi8-r"); // its 0xB9 is a box-drawing sign
    Lines lines;
    EXPECT_EQ(ConvertFiles(r, lines.outSink(), lines.errSink()), 1);
    EXPECT_EQ(lines.out, "");
    EXPECT_NE(lines.err.find(": not read as koi8-r: 1 character has no place in it, the first at line 1, column 5"),
              std::string::npos)
        << lines.err;
    EXPECT_EQ(readBytes(file), runIconv("UTF-8", "CP1251", "Дом №5\n"));
}

TEST_F(FileCommands, ConvertExitsWithOneWhenAFileCannotBeRead) {
    const QString good = put("koi.txt", in("KOI8-R"));
    TConvertRequest r = request("utf-8", {dir.filePath(QStringLiteral("missing.txt")), good});
    Lines lines;
    EXPECT_EQ(ConvertFiles(r, lines.outSink(), lines.errSink()), 1);
    EXPECT_EQ(readBytes(good), Prose);
    int progress = 0;
    // The missing file is dropped so that the status can be 0. By now koi.txt is already in UTF-8,
    // and progress is reported for it all the same.
    r.files = {good};
    EXPECT_EQ(ConvertFiles(r, lines.outSink(), lines.errSink(), [&](int done, int total) {
                  EXPECT_EQ(total, 1);
                  EXPECT_EQ(done, progress++);
              }),
              0);
    // One file gives two calls, with done at 0 and then 1; the callback's own check fixes that
    // order.
    EXPECT_EQ(progress, 2); // before the file, and once done
}

} // namespace
