// Finding journals left by windows that are gone: sound ones offered, damaged
// or foreign ones set aside, empty leftovers removed, running windows' kept.

#include "recovery/DocumentJournal.h"
#include "recovery/JournalFinder.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string soundJournal(const std::string &name) {
    journal::Header h;
    h.name = name;
    std::string bytes;
    journal::appendMagic(bytes);
    journal::appendHeader(bytes, h);
    // One edit of five bytes ends the journal, so a cut of up to five bytes from the end leaves
    // the magic and header whole.
    journal::appendEdit(bytes, 0, 0, "typed");
    return bytes;
}

} // namespace

TEST(JournalFinder, SortsTheFolderOut) {
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    writeBytes(dir.filePath("1111.qjl"), soundJournal("Text01.txt"));
    writeBytes(dir.filePath("2222.qjl"), "not a journal at all");
    writeBytes(dir.filePath("3333.qjl"), soundJournal("x").substr(0, 12)); // killed while being made
    writeBytes(dir.filePath("4444.qjl"), "");
    writeBytes(dir.filePath("1111.qjl.new"), "half a rewrite");
    writeBytes(dir.filePath("notes.txt"), "left alone");
    std::string cut = soundJournal("Text02.txt");
    journal::appendEdit(cut, 5, 0, " more");
    writeBytes(dir.filePath("5555.qjl"), cut.substr(0, cut.size() - 3)); // cut tail: still offered for its first edit

    DocumentJournal running(tmp.path()); // a window that is still open
    running.begin("Text03.txt", true);
    running.doc.replace(0, 0, "mine");
    running.writer->flush();

    const JournalSearch search = FindJournals(tmp.path());
    std::vector<std::string> names;
    for (const FoundJournal &f : search.found)
        names.push_back(f.header.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Text01.txt", "Text02.txt"}));
    ASSERT_EQ(search.setAside.size(), 1);
    EXPECT_EQ(search.setAside[0], dir.filePath("damaged/2222.qjl"));
    EXPECT_EQ(readBytes(search.setAside[0]), "not a journal at all");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("3333.qjl")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("4444.qjl")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("1111.qjl.new")));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("notes.txt")));
    EXPECT_TRUE(QFileInfo::exists(running.writer->path()));
}

// A journal is offered only when it is plainly ours: anyone who could put it
// there could choose the text that Restore puts into the document.
TEST(JournalFinder, OnlyJournalsOfOursInAFolderOfOursAreOffered) {
    const bool root = ::geteuid() == 0;
    const passwd *nobody = ::getpwnam("nobody");
    const auto native = [](const QString &p) { return QFile::encodeName(p); };
    struct Case {
        const char *what;
        bool needsRoot;
        std::function<void(const QString &journal, const QString &folder)> plant;
        bool offered;
    } cases[] = {
        {"ours (offered)", false, [](const QString &, const QString &) {}, true},
        {"writable by all", false, [&](const QString &j, const QString &) { ::chmod(native(j).constData(), 0666); }, false},
        {"writable by the group", false, [&](const QString &j, const QString &) { ::chmod(native(j).constData(), 0620); }, false},
        {"a second name elsewhere", false,
         [&](const QString &j, const QString &f) { (void)!::link(native(j).constData(), native(f + ".other").constData()); }, false},
        {"folder of ours open to all", false,
         [&](const QString &, const QString &f) { ::chmod(native(f).constData(), 0777); }, false},
        {"folder a link", false,
         [&](const QString &, const QString &f) {
             QDir().rename(f, f + ".real");
             QFile::link(f + ".real", f);
         },
         false},
        {"someone else's", true,
         [&](const QString &j, const QString &) { (void)!::chown(native(j).constData(), nobody->pw_uid, nobody->pw_gid); }, false},
        {"in someone else's folder", true,
         [&](const QString &, const QString &f) { (void)!::chown(native(f).constData(), nobody->pw_uid, nobody->pw_gid); }, false},
    };
    for (const Case &c : cases) {
        if (c.needsRoot && (!root || !nobody))
            continue;
        QTemporaryDir tmp;
        const QString folder = tmp.path() + "/recovery";
        ASSERT_TRUE(QDir().mkdir(folder));
        ::chmod(native(folder).constData(), 0700);
        const QString journal = folder + "/1111.qjl";
        writeBytes(journal, soundJournal("EVIL.txt"));
        ::chmod(native(journal).constData(), 0600);
        c.plant(journal, folder);
        const JournalSearch search = FindJournals(folder);
        EXPECT_EQ(search.found.size(), c.offered ? 1u : 0u) << c.what;
        EXPECT_TRUE(search.setAside.isEmpty()) << c.what; // left alone, not moved
        EXPECT_EQ(search.untrusted.isEmpty(), c.offered) << c.what;
        EXPECT_TRUE(QFileInfo(journal).exists()) << c.what;
        // A folder of ours is narrowed back for the next time.
        struct stat st {};
        if (::lstat(native(folder).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid())
            EXPECT_EQ(st.st_mode & 077, 0u) << c.what;
    }
}

// A save that finished but was killed before its journal went (right after
// the rename) leaves a journal marked as being saved, on a base the file no
// longer holds: nothing to offer. Killed before the rename, or failed, the
// file is still the base and the journal is offered.
TEST(JournalFinder, AJournalWhoseSaveFinishedIsNotOffered) {
    enum class Then { Saved, KilledBeforeTheRename, Failed, EditedAfterAFailure };
    for (const Then then : {Then::Saved, Then::KilledBeforeTheRename, Then::Failed, Then::EditedAfterAFailure}) {
        QTemporaryDir tmp;
        const QString doc = tmp.filePath("doc.txt"), folder = tmp.filePath("recovery");
        writeBytes(doc, "base");
        {
            DocumentJournal journal(folder);
            journal.doc.replace(0, 0, "base");
            journal.begin(doc, false);
            journal.doc.replace(4, 0, " edited");
            journal.writer->flush();
            journal.writer->markSaving();
            if (then == Then::Saved) {
                ::usleep(20000); // another modification time
                writeBytes(doc, "base edited");
            }
            if (then == Then::Failed || then == Then::EditedAfterAFailure)
                journal.writer->saveFailed();
            if (then == Then::EditedAfterAFailure) {
                journal.doc.replace(0, 0, ">");
                journal.writer->flush();
            }
            journal.writer->sync();
            // Gone without discard(): killed.
        }
        const JournalSearch search = FindJournals(folder);
        EXPECT_EQ(search.found.size(), then == Then::Saved ? 0u : 1u) << int(then);
        EXPECT_TRUE(search.setAside.isEmpty()) << int(then);
        if (then == Then::Saved) // and it goes
            EXPECT_TRUE(QDir(folder).entryList({"*.qjl"}, QDir::Files).isEmpty());
    }
}

// A journal whose every edit is damaged restores nothing: it is not offered
// but set aside, and told of.
TEST(JournalFinder, AJournalThatRestoresNothingIsNotOffered) {
    QTemporaryDir tmp;
    std::string bytes = soundJournal("Text01.txt");
    bytes[bytes.size() - 2] ^= 0x55; // inside the edit's check
    writeBytes(tmp.filePath("1111.qjl"), bytes);
    const JournalSearch search = FindJournals(tmp.path());
    EXPECT_TRUE(search.found.empty());
    ASSERT_EQ(search.setAside.size(), 1);
}
