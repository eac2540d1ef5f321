// The journal writer on a disk that takes its time: the syncs are held on
// their worker until the test lets them go, and meanwhile the editor's thread
// goes on, edits keep reaching the journal, and a kill at any moment (the
// folder as it stands, found by a fresh start) gives back the text as of the
// last flush.

#include "recovery/DocumentJournal.h"
#include "recovery/JournalFinder.h"
#include "recovery/JournalReplay.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

// Holds every background sync before it begins, until released.
class SyncGate {
public:
    SyncGate() {
        LockedFile::setBackgroundSyncHook([s = state_] {
            std::unique_lock<std::mutex> lock(s->mutex);
            ++s->arrived;
            s->changed.notify_all();
            s->changed.wait(lock, [&] { return s->open; });
        });
    }
    ~SyncGate() {
        release();
        LockedFile::setBackgroundSyncHook({});
        // No worker outlives the test that held it.
        EXPECT_TRUE(QTest::qWaitFor([] { return LockedFile::backgroundSyncs() == 0; }, 10000));
        QCoreApplication::processEvents();
    }
    void release() {
        const std::lock_guard<std::mutex> lock(state_->mutex);
        state_->open = true;
        state_->changed.notify_all();
    }
    int arrived() const {
        const std::lock_guard<std::mutex> lock(state_->mutex);
        return state_->arrived;
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool open = false;
        int arrived = 0;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

struct SlowDisk : ::testing::Test {
    QTemporaryDir tmp;
    QString folder = tmp.path() + "/recovery";
    std::unique_ptr<SyncGate> gate = std::make_unique<SyncGate>();
    DocumentJournal dj{folder};
    const std::string base = "Первая строка\r\nвторая";

    void SetUp() override {
        dj.doc.adopt(base);
        dj.begin("/tmp/slow.txt", false);
        dj.writer->setRewriteFloor(512);
    }

    // An edit of its own record, flushed; the text barely grows, the journal does.
    void edit(int i) {
        dj.doc.replace(3, 1, i % 2 ? "ab" : "щ");
        dj.writer->flush();
    }

    // Edits until the journal is rewritten and its new file waits for the disk.
    void growUntilRewriting() {
        for (int i = 0; i < 1000 && !dj.writer->rewriting(); ++i)
            edit(i);
        ASSERT_TRUE(dj.writer->rewriting());
        ASSERT_TRUE(QTest::qWaitFor([&] { return gate->arrived() >= 1; }, 10000)) << "the sync went to no worker";
    }

    // What a fresh start restores if the editor were killed now: the files as
    // they stand (a kill keeps what was written), found and replayed.
    std::string afterKill() {
        QTemporaryDir copy;
        for (const QFileInfo &f : QDir(folder).entryInfoList(QDir::Files))
            EXPECT_TRUE(QFile::copy(f.filePath(), copy.filePath(f.fileName())));
        JournalSearch search = FindJournals(copy.path());
        EXPECT_TRUE(search.setAside.isEmpty());
        if (search.found.size() != 1)
            return "<" + std::to_string(search.found.size()) + " journals>";
        const LoadedJournal loaded = LoadJournal(search.found[0]);
        if (journal::NeedsBase(loaded.reading) && !journal::BaseMatches(loaded.reading.header, base))
            return "<needs another base>";
        const journal::Replayed out = journal::Replay(loaded.reading, base);
        return out.ok ? out.text : "<replay failed>";
    }

    QStringList files() const { return QDir(folder).entryList(QDir::Files); }
};

} // namespace

TEST_F(SlowDisk, EditsGoOnReachingTheJournalWhileItsRewriteWaitsAndTheRenameFollowsTheSync) {
    growUntilRewriting();
    const QString journalPath = dj.writer->path();
    EXPECT_EQ(files().size(), 2) << "the old journal and its rewrite side by side";
    EXPECT_EQ(afterKill(), dj.doc.text());
    for (int i = 0; i < 30; ++i) {
        edit(i);
        QCoreApplication::processEvents(); // the event loop runs on
        ASSERT_TRUE(dj.writer->rewriting()) << "renamed before the disk had it";
        ASSERT_EQ(afterKill(), dj.doc.text()) << "after edit " << i;
    }
    gate->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dj.writer->rewriting(); }, 10000));
    EXPECT_EQ(files(), QStringList{QFileInfo(journalPath).fileName()}) << "the old file is gone";
    EXPECT_EQ(dj.writer->path(), journalPath);
    // The renamed file starts with the text and holds the edits made while it waited.
    const std::string bytes = readBytes(journalPath);
    const journal::Reading reading = journal::read(bytes);
    EXPECT_EQ(reading.status, journal::Reading::Status::Whole);
    ASSERT_TRUE(reading.snapshot);
    EXPECT_GE(reading.edits.size(), 30u);
    EXPECT_EQ(afterKill(), dj.doc.text());
    // It is the file the writer goes on with.
    edit(1);
    EXPECT_EQ(afterKill(), dj.doc.text());
}

TEST_F(SlowDisk, AWholeTextChangeIsFoundAtOnceWithoutWaitingForTheDisk) {
    // The first journal of a document, begun with the whole text.
    dj.doc.replaceAll("совсем новый текст");
    dj.writer->flush();
    EXPECT_FALSE(dj.writer->rewriting());
    EXPECT_EQ(files().size(), 1);
    EXPECT_EQ(afterKill(), dj.doc.text());
    // A later one, over a journal that exists, and over one waiting for its rewrite.
    dj.doc.replace(0, 0, "1");
    dj.writer->flush();
    dj.doc.replaceAll("второй");
    dj.writer->flush();
    EXPECT_EQ(afterKill(), dj.doc.text());
    growUntilRewriting();
    dj.doc.replaceAll("третий");
    dj.writer->flush();
    EXPECT_EQ(afterKill(), dj.doc.text());
    gate->release();
    ASSERT_TRUE(QTest::qWaitFor([] { return LockedFile::backgroundSyncs() == 0; }, 10000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(dj.writer->rewriting());
    EXPECT_EQ(files().size(), 1);
    EXPECT_EQ(afterKill(), dj.doc.text());
}

TEST_F(SlowDisk, ThePeriodicSyncRunsOnAWorkerWhileEditsGoOn) {
    dj.writer->setDelays(1, 0);
    dj.doc.replace(0, 0, "а");
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->arrived() >= 1; }, 10000)) << "the sync went to no worker";
    for (int i = 0; i < 20; ++i) {
        dj.doc.replace(0, 0, "б");
        dj.writer->flush();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(afterKill(), dj.doc.text());
    EXPECT_EQ(gate->arrived(), 1) << "one sync at a time";
    gate->release();
    // What was appended while it ran is pushed by the next one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return gate->arrived() >= 2; }, 10000));
}

namespace {

enum class Leave { Discard, Start, Destroy };

struct LeaveCase {
    const char *name;
    Leave how;
};

struct SlowDiskLeaving : SlowDisk, ::testing::WithParamInterface<LeaveCase> {};

} // namespace

// The writer lets go of its files while a worker still syncs one of them: the
// worker keeps to its own descriptor, and its late report changes nothing.
TEST_P(SlowDiskLeaving, WhileTheRewriteWaits) {
    growUntilRewriting();
    const std::string text = dj.doc.text();
    switch (GetParam().how) {
    case Leave::Discard: dj.writer->discard(); break;
    case Leave::Start: dj.begin("/tmp/other.txt", false); break;
    case Leave::Destroy: dj.writer.reset(); break;
    }
    // Descriptors the worker must not touch are reused at once.
    QTemporaryDir other;
    LockedFile reuse = LockedFile::create(other.filePath("reuse"));
    ASSERT_TRUE(reuse.append("untouched"));
    gate->release();
    ASSERT_TRUE(QTest::qWaitFor([] { return LockedFile::backgroundSyncs() == 0; }, 10000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(reuse.append(", still open"));
    EXPECT_EQ(readBytes(reuse.path()), "untouched, still open");

    if (GetParam().how == Leave::Destroy) {
        // A window gone with unsaved text: one journal, holding all of it.
        EXPECT_EQ(files().size(), 1);
        EXPECT_EQ(afterKill(), text);
        return;
    }
    EXPECT_TRUE(files().isEmpty());
    // The writer goes on with a journal of its own.
    dj.doc.replace(0, 0, "новое ");
    dj.writer->flush();
    EXPECT_EQ(files().size(), 1);
    const std::string bytes = readBytes(dj.writer->path());
    const journal::Reading reading = journal::read(bytes);
    const journal::Replayed out = journal::Replay(reading, text);
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(out.text, dj.doc.text());
}

INSTANTIATE_TEST_SUITE_P(Leaving, SlowDiskLeaving,
                         ::testing::Values(LeaveCase{"Discard", Leave::Discard}, LeaveCase{"Start", Leave::Start},
                                           LeaveCase{"Destroy", Leave::Destroy}),
                         [](const ::testing::TestParamInfo<LeaveCase> &info) { return std::string(info.param.name); });
