// The journal writer on a real text model: what it writes rebuilds the text,
// whichever way the text was edited, and the file is private, locked and
// removed when the document no longer needs it.

#include "recovery/DocumentJournal.h"
#include "recovery/JournalFinder.h"
#include "recovery/JournalReplay.h"
#include "support/FailingAllocations.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <new>
#include <random>
#include <sys/stat.h>

namespace {

struct WriterFixture : ::testing::Test {
    QTemporaryDir tmp;
    QString folder = tmp.path() + "/recovery";
    DocumentJournal dj{folder};

    // What a fresh start would restore from the journal on disk.
    std::string restored(std::string_view base) {
        const std::string bytes = readBytes(dj.writer->path());
        const journal::Reading r = journal::read(bytes);
        EXPECT_EQ(r.status, journal::Reading::Status::Whole);
        if (journal::NeedsBase(r))
            EXPECT_TRUE(journal::BaseMatches(r.header, base));
        const journal::Replayed out = journal::Replay(r, base);
        EXPECT_TRUE(out.ok);
        return out.text;
    }
};

} // namespace

TEST_F(WriterFixture, NothingIsWrittenBeforeTheFirstEdit) {
    dj.doc.adopt("начало\r\nтекста");
    dj.begin("/tmp/a.txt", false);
    dj.writer->flush();
    EXPECT_TRUE(dj.writer->path().isEmpty());
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}

TEST_F(WriterFixture, TypingDeletingUndoAndRedoRebuildTheText) {
    const std::string base = "Строка один\r\nСтрока два\r\nтри";
    dj.doc.adopt(base);
    dj.begin("/tmp/a.txt", false);
    std::mt19937 rng(3);
    for (int round = 0; round < 40; ++round) {
        int pos = static_cast<int>(rng() % static_cast<unsigned>(dj.doc.length() + 1));
        for (int k = 0; k < 5; ++k) // typing on
            pos += dj.doc.replace(pos, 0, std::string(1, static_cast<char>(0xE0 + rng() % 32)), EditKind::Typing);
        dj.doc.replace(pos - 1, 1, "", EditKind::Backspace);
        dj.doc.replace(0, static_cast<int>(rng() % 3), "\n", EditKind::Other); // a break, converted to CR LF
        if (round % 7 == 3) {
            dj.doc.undo();
            dj.doc.undo();
        }
        if (round % 11 == 5)
            dj.doc.redo();
        if (round % 3 == 0)
            dj.writer->flush();
    }
    dj.writer->flush();
    EXPECT_EQ(restored(base), dj.doc.text());
}

TEST_F(WriterFixture, AWholeTextChangeIsWrittenAsASnapshotThatNeedsNoBase) {
    dj.doc.adopt("old text");
    dj.begin("/tmp/a.txt", false);
    dj.doc.replace(0, 0, "x");
    dj.writer->flush();
    dj.doc.replaceAll("совсем другой текст\r\nвторая");
    dj.doc.replace(3, 2, "!!");
    dj.writer->flush();
    // The reading looks into the bytes: they must outlive it.
    const std::string bytes = readBytes(dj.writer->path());
    const journal::Reading r = journal::read(bytes);
    ASSERT_TRUE(r.snapshot);
    EXPECT_EQ(restored("not the base at all"), dj.doc.text());
    // The line-break style goes with the snapshot.
    dj.doc.setLineBreak(LineBreak::Lf);
    dj.writer->flush();
    const journal::Replayed out = journal::Replay(journal::read(readBytes(dj.writer->path())), "");
    EXPECT_EQ(out.style, LineBreak::Lf);
    EXPECT_EQ(out.text, dj.doc.text());
}

TEST_F(WriterFixture, AJournalGrownPastAFewTimesTheTextIsRewrittenAsASnapshot) {
    dj.doc.adopt("short");
    dj.begin("/tmp/a.txt", false);
    dj.writer->setRewriteFloor(1024);
    long long largest = 0;
    for (int i = 0; i < 400; ++i) {
        dj.doc.replace(2, 1, i % 2 ? "ab" : "c"); // each a record of its own, the text barely grows
        dj.writer->flush();
        // The rewritten file replaces the old one once it is on the disk.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dj.writer->rewriting(); }, 10000));
        largest = std::max<long long>(largest, QFileInfo(dj.writer->path()).size());
    }
    EXPECT_LE(largest, 3 * dj.doc.length() + 1024 + 64);
    EXPECT_TRUE(journal::read(readBytes(dj.writer->path())).snapshot);
    EXPECT_EQ(restored(""), dj.doc.text());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1) << "no leftover of the rewrite";
}

// A whole-text change makes all the file held before obsolete: once the
// fresh file is on the disk the journal is one text and the edits since,
// not one text per change; until then the old file holds the change too.
TEST_F(WriterFixture, WholeTextChangesReplaceTheJournalInsteadOfPilingUp) {
    const std::string base(200000, '\xE0');
    dj.doc.adopt(base);
    dj.begin("/tmp/a.txt", false);
    dj.writer->setRewriteFloor(1024);
    for (int i = 0; i < 5; ++i) {
        std::string text = dj.doc.text();
        text[size_t(i)] = 'x';
        dj.doc.replaceAll(std::move(text));
        dj.doc.replace(100, 0, "typed"); // an edit after it, in both files while the fresh one waits
        dj.writer->flush();
        EXPECT_EQ(restored(""), dj.doc.text()) << "the file as it is before the fresh one replaces it";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dj.writer->rewriting(); }, 10000));
        const long long size = QFileInfo(dj.writer->path()).size();
        EXPECT_LE(size, dj.doc.length() + 4096) << "after change " << i;
        EXPECT_EQ(restored(""), dj.doc.text());
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1) << "no leftover of the rewrite";
    }
}

TEST_F(WriterFixture, TheFileIsPrivateAndLockedAndTheFolderTooWhenMadeByIt) {
    dj.begin("Text01.txt", true);
    dj.doc.replace(0, 0, "секрет");
    dj.writer->flush();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(dj.writer->path()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Another handle, like another window's finder, cannot take it.
    EXPECT_FALSE(LockedFile::lockExisting(dj.writer->path()).isOpen());
    EXPECT_TRUE(FindJournals(folder).found.empty());
    EXPECT_EQ(restored(""), "секрет");
}

TEST_F(WriterFixture, DiscardAndStartRemoveTheJournal) {
    dj.begin("Text01.txt", true);
    dj.doc.replace(0, 0, "abc");
    dj.writer->flush();
    const QString first = dj.writer->path();
    ASSERT_TRUE(QFileInfo::exists(first));
    dj.writer->discard(); // saved
    EXPECT_FALSE(QFileInfo::exists(first));
    dj.doc.replace(0, 0, "z");
    dj.writer->flush();
    EXPECT_EQ(restored("abc"), "zabc") << "the next edit begins a new journal on the same base";
    dj.begin("/tmp/b.txt", false); // another document opened
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}

TEST_F(WriterFixture, TheTimerAppendsWithoutBeingAsked) {
    dj.writer->setDelays(20, 50);
    dj.begin("Text01.txt", true);
    dj.doc.replace(0, 0, "typed");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dj.writer->path().isEmpty(); }, 5000));
    EXPECT_EQ(restored(""), "typed");
}

TEST_F(WriterFixture, AWriterGoneWithoutDiscardLeavesItsJournalForTheNextStart) {
    dj.begin("/tmp/c.txt", false);
    dj.doc.replace(0, 0, "kept");
    const std::string base;
    dj.writer.reset(); // appends what was pending
    const JournalSearch search = FindJournals(folder);
    ASSERT_EQ(search.found.size(), 1u);
    EXPECT_EQ(search.found[0].header.name, "/tmp/c.txt");
    const LoadedJournal loaded = LoadJournal(search.found[0]);
    EXPECT_EQ(journal::Replay(loaded.reading, base).text, "kept");
    // While one finder holds it, another does not find it.
    EXPECT_TRUE(FindJournals(folder).found.empty());
}

TEST_F(WriterFixture, AWriteThatFailsDropsTheJournalAndTheNextOneStartsWhole) {
    dj.doc.adopt("base");
    dj.begin("/tmp/a.txt", false);
    dj.doc.replace(0, 0, "1");
    dj.writer->flush();
    ASSERT_TRUE(dj.writer->healthy());
    // The folder goes away under the writer: the rewrite as a snapshot fails.
    dj.writer->setRewriteFloor(-1000000);
    QDir(folder).removeRecursively();
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder was
    blocker.close();
    dj.doc.replace(0, 0, "2");
    dj.writer->flush();
    EXPECT_FALSE(dj.writer->healthy());
    QFile::remove(folder);
    dj.writer->setRewriteFloor(1 << 20);
    dj.doc.replace(0, 0, "3");
    dj.writer->flush();
    EXPECT_TRUE(dj.writer->healthy());
    EXPECT_EQ(restored("unrelated"), "321base");
}

TEST_F(WriterFixture, TheBaseAndASnapshotAreReadWhereTheTextLiesWithoutMovingTheGap) {
    // Lines enough that the replay's blocks are cut both inside a piece and
    // across the seam between the two.
    std::string base;
    for (int i = 0; base.size() < 200 * 1024; ++i)
        base += "Строка " + std::to_string(i) + "\r\n";
    dj.doc.adopt(base);
    dj.doc.replace(70000, 0, "вставка"); // the gap stands in the middle now
    const std::string edited = dj.doc.text();
    const SplitText before = dj.doc.halves();
    ASSERT_FALSE(before.first.empty());
    ASSERT_FALSE(before.second.empty());
    auto gapKept = [&] {
        const SplitText now = dj.doc.halves();
        return now.first.data() == before.first.data() && now.first.size() == before.first.size();
    };

    dj.begin("/tmp/a.txt", false);
    EXPECT_TRUE(gapKept()) << "the header's hash joined the halves";
    journal::Header joined = JournalHeaderFor(FilePath(QStringLiteral("/tmp/a.txt")), false, std::string_view(edited));
    dj.doc.replace(5, 0, "!");
    dj.writer->flush();
    journal::Reading r = journal::read(readBytes(dj.writer->path()));
    EXPECT_EQ(r.header.baseHash, joined.baseHash);
    EXPECT_TRUE(journal::BaseMatches(r.header, edited));
    // The base handed over in two pieces, cut where the editor's gap is.
    const std::string fileBytes = readBytes(dj.writer->path());
    r = journal::read(fileBytes);
    const SplitText split{std::string_view(edited).substr(0, 70007), std::string_view(edited).substr(70007)};
    EXPECT_TRUE(journal::BaseMatches(r.header, split));
    EXPECT_EQ(journal::Replay(r, split).text, dj.doc.text());

    // A snapshot of a text whose gap is in the middle.
    const SplitText now = dj.doc.halves();
    ASSERT_FALSE(now.first.empty());
    ASSERT_FALSE(now.second.empty());
    dj.writer->keepWhole();
    dj.writer->flush();
    EXPECT_EQ(dj.doc.halves().first.data(), now.first.data());
    EXPECT_EQ(dj.doc.halves().first.size(), now.first.size()) << "the snapshot joined the halves";
    const std::string snapshotBytes = readBytes(dj.writer->path());
    const journal::Reading s = journal::read(snapshotBytes);
    ASSERT_EQ(s.status, journal::Reading::Status::Whole);
    ASSERT_TRUE(s.snapshot);
    EXPECT_EQ(s.snapshot->text, dj.doc.text());
}

// Whatever large allocation fails while an edit is made and the journal
// written (the edit refused, the journal's copy of it, the records it
// gathers), the journal on disk rebuilds the text as it then stands.
TEST_F(WriterFixture, AJournalShortOfMemoryStillRebuildsTheText) {
    std::string base;
    for (int i = 0; i < 400; ++i)
        base += "строка " + std::to_string(i) + "\r\n";
    const std::string paste(300000, 'p');
    int journalFailures = 0;
    for (long n = 0; n < 10000; ++n) {
        const QString own = folder + QString::number(n);
        DocumentJournal journal{own};
        journal.doc.adopt(base);
        journal.begin("/tmp/a.txt", false);
        journal.doc.replace(5, 0, "typed", EditKind::Typing);
        journal.writer->flush();
        int failures = 0;
        bool refused = false;
        {
            FailingAllocations failing = FailingAllocations::Nth(n, 64 * 1024);
            try {
                journal.doc.replace(700, 0, paste);
            } catch (const std::bad_alloc &) {
                refused = true;
            }
            try {
                journal.writer->flush();
            } catch (const std::bad_alloc &) {
            }
            failures = FailingAllocations::Failures();
        }
        journal.writer->flush();
        EXPECT_EQ(journal.doc.length(), static_cast<int>(base.size() + 5 + (refused ? 0 : paste.size())));
        const std::string bytes = readBytes(journal.writer->path());
        const journal::Reading r = journal::read(bytes);
        ASSERT_EQ(r.status, journal::Reading::Status::Whole) << "allocation " << n;
        const journal::Replayed out = journal::Replay(r, base);
        ASSERT_TRUE(out.ok) << "allocation " << n;
        ASSERT_TRUE(out.text == journal.doc.text()) << "allocation " << n << " failed and the journal lost step";
        if (failures == 0)
            break;
        journalFailures += refused ? 0 : 1;
    }
    EXPECT_GT(journalFailures, 0) << "no allocation of the journal's failed";
}
