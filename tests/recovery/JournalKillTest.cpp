// Fault tests: a helper process types into a document with its journal and is
// killed (SIGKILL) at a random moment; what a fresh start restores from the
// journal must be the text the helper had at some moment no earlier than one
// second before the kill.

#include "recovery/JournalFinder.h"
#include "recovery/JournalReplay.h"
#include "recoverykill/KillEdits.h"
#include "support/TempDir.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;

struct Step {
    long long number;
    int length;
    long long atUs;
};

long long nowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}

std::vector<Step> parseSteps(const QByteArray &out) {
    std::vector<Step> steps;
    for (const QByteArray &line : out.split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() == 3)
            steps.push_back({f[0].toLongLong(), f[1].toInt(), f[2].toLongLong()});
    }
    return steps;
}

// Compared where the buffer stands, without moving or copying 50 MB.
bool sameText(const TextDocument &doc, std::string_view text) {
    if (doc.length() != static_cast<int>(text.size()))
        return false;
    const auto [before, after] = doc.halves();
    return text.substr(0, before.size()) == before && text.substr(before.size()) == after;
}

// One run: start, wait, kill, restore, check. Returns how many edits the
// restored text holds (for the report).
void killAndRestore(const QString &folder, const QString &baseFile, const std::string &base, unsigned seed,
                    int killAfterMs) {
    SCOPED_TRACE(testing::Message() << "seed " << seed << ", kill after " << killAfterMs << " ms");
    QProcess helper;
    helper.start(QStringLiteral(QUILLERY_KILL_HELPER),
                 {folder, baseFile.isEmpty() ? QStringLiteral("-") : baseFile, QString::number(seed)});
    QByteArray out;
    while (!out.contains("ready\n")) {
        ASSERT_TRUE(helper.waitForReadyRead(30000)) << "the helper did not start";
        out += helper.readAllStandardOutput();
    }
    const long long deadline = nowUs() + killAfterMs * 1000LL;
    while (nowUs() < deadline) {
        helper.waitForReadyRead(static_cast<int>(std::max<long long>(1, (deadline - nowUs()) / 1000)));
        out += helper.readAllStandardOutput();
    }
    const long long killedAt = nowUs();
    helper.kill(); // SIGKILL
    ASSERT_TRUE(helper.waitForFinished(30000));
    out += helper.readAllStandardOutput();
    const std::vector<Step> steps = parseSteps(out);

    // The text of a fresh start.
    std::string restored = base;
    JournalSearch search = FindJournals(folder);
    EXPECT_TRUE(search.setAside.isEmpty());
    ASSERT_LE(search.found.size(), 1u);
    if (!search.found.empty()) {
        const LoadedJournal loaded = LoadJournal(search.found[0]);
        ASSERT_NE(loaded.reading.status, journal::Reading::Status::Refused);
        if (journal::NeedsBase(loaded.reading))
            ASSERT_TRUE(journal::BaseMatches(loaded.reading.header, base));
        journal::Replayed replayed = journal::Replay(loaded.reading, base);
        ASSERT_TRUE(replayed.ok);
        restored = std::move(replayed.text);
        search.found[0].file.remove();
    }

    // Every edit made a second or more before the kill must be in it.
    long long atLeast = 0;
    for (const Step &s : steps)
        if (s.atUs <= killedAt - 1000000)
            atLeast = s.number;
    const long long reported = steps.empty() ? 0 : steps.back().number;

    TextDocument doc;
    doc.adopt(base);
    KillEdits edits(seed, base.size() < (1u << 20));
    long long applied = 0;
    for (; applied < atLeast; ++applied)
        edits.applyNext(doc);
    // The helper may have made one edit more than it could report.
    bool found = false;
    for (;; ++applied) {
        if (sameText(doc, restored)) {
            found = true;
            break;
        }
        if (applied > reported)
            break;
        edits.applyNext(doc);
    }
    EXPECT_TRUE(found) << "restored " << restored.size() << " bytes; " << reported << " edits reported, "
                       << atLeast << " made a second before the kill";
    QDir(folder).removeRecursively();
}

std::string cyrillicLines(size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::string text;
    text.reserve(size + 100);
    while (text.size() < size) {
        for (int i = 0; i < 78; ++i)
            text.push_back(i % 7 == 6 ? ' ' : static_cast<char>(0xE0 + rng() % 32));
        text += "\r\n";
    }
    text.resize(size);
    return text;
}

} // namespace

TEST(JournalKill, SmallDocumentsAndUntitledOnesComeBackToTheirLastSecond) {
    QTemporaryDir tmp;
    const QString baseFile = tmp.filePath("small.txt");
    const std::string base = cyrillicLines(3000, 1);
    writeBytes(baseFile, base);
    std::mt19937 rng(2026);
    for (int run = 0; run < 40; ++run) {
        const bool untitled = run % 4 == 0;
        killAndRestore(tmp.filePath("recovery"), untitled ? QString() : baseFile, untitled ? std::string() : base,
                       static_cast<unsigned>(run + 1), 50 + static_cast<int>(rng() % 1800));
        if (HasFatalFailure())
            return;
    }
}

TEST(JournalKill, A50MBDocumentComesBackToItsLastSecond) {
    QTemporaryDir tmp;
    const QString baseFile = tmp.filePath("large.txt");
    const std::string base = cyrillicLines(50u << 20, 5);
    writeBytes(baseFile, base);
    std::mt19937 rng(50);
    for (int run = 0; run < 10; ++run) {
        killAndRestore(tmp.filePath("recovery"), baseFile, base, static_cast<unsigned>(100 + run),
                       300 + static_cast<int>(rng() % 2500));
        if (HasFatalFailure())
            return;
    }
}
