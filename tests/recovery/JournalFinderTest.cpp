// Finding journals left by windows that are gone: sound ones offered, damaged
// or foreign ones set aside, empty leftovers removed, running windows' kept.

#include "recovery/DocumentJournal.h"
#include "recovery/JournalFinder.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
    // Twelve bytes are the 8 of the magic and 4 of the header record: nothing can be recovered, so
    // the file is removed, not set aside.
    writeBytes(dir.filePath("3333.qjl"), soundJournal("x").substr(0, 12)); // killed while being made
    writeBytes(dir.filePath("4444.qjl"), "");
    writeBytes(dir.filePath("1111.qjl.new"), "half a rewrite");
    writeBytes(dir.filePath("notes.txt"), "left alone");
    const std::string cut = soundJournal("Text02.txt");
    writeBytes(dir.filePath("5555.qjl"), cut.substr(0, cut.size() - 3)); // cut tail: still offered

    DocumentJournal running(tmp.path()); // a window that is still open
    running.begin("Text03.txt", true);
    running.doc.replace(0, 0, "mine");
    // Puts the edit on disk before the search, so this journal is left out of the results because
    // its window is open, not because it is empty.
    running.writer->flush();

    const JournalSearch search = FindJournals(tmp.path());
    std::vector<std::string> names;
    for (const FoundJournal &f : search.found)
        names.push_back(f.header.name);
    // Sorted because the order in which the journals are found is not part of the test.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Text01.txt", "Text02.txt"}));
    ASSERT_EQ(search.setAside.size(), 1);
    // The path reported is the new one in the damaged folder, and the content must survive the
    // move.
    EXPECT_EQ(search.setAside[0], dir.filePath("damaged/2222.qjl"));
    EXPECT_EQ(readBytes(search.setAside[0]), "not a journal at all");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("3333.qjl")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("4444.qjl")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("1111.qjl.new")));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("notes.txt")));
    EXPECT_TRUE(QFileInfo::exists(running.writer->path()));
}
