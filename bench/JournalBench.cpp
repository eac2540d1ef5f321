// The recovery journal's costs: restoring many edits on a large base, from
// the files on disk to the text, beside its floor (reading the two files).
//   quillery_journal_bench restore MEGABYTES EDITS

#include "recovery/JournalFinder.h"
#include "recovery/JournalFormat.h"
#include "recovery/JournalReplay.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

namespace {

// A file that cannot be opened gives an empty string, the same result as an empty file.
std::string readFile(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    std::string bytes(static_cast<size_t>(f.size()), '\0');
    f.read(bytes.data(), f.size());
    return bytes;
}

void writeFile(const QString &path, const std::string &bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

template <typename F> double ms(F &&f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

// Writes a base text and a journal of edits against it, then times finding, loading and replaying
// that journal. The return value becomes the process's exit code: 0 after printing a row, 1 when
// the restored length is wrong.
int restore(double megabytes, int editCount) {
    QTemporaryDir dir;
    // The fixed seed makes runs of one build with the same arguments use the same text and edits.
    std::mt19937 rng(1);
    std::string base;
    // Lines are added whole, 80 bytes each with CR LF, so the text can pass the target by up to 79
    // bytes; the extra 100 saves a reallocation.
    base.reserve(static_cast<size_t>(megabytes * 1048576) + 100);
    while (base.size() < static_cast<size_t>(megabytes * 1048576)) {
        for (int i = 0; i < 78; ++i)
            base.push_back(i % 7 == 6 ? ' ' : static_cast<char>(0xE0 + rng() % 32));
        base += "\r\n";
    }
    const QString basePath = dir.filePath("doc.txt");
    writeFile(basePath, base);

    // Edits as a user makes them: runs of typing and deleting at places
    // spread over the whole text, each run its own record.
    journal::Header h;
    h.untitled = false;
    h.name = basePath.toStdString();
    h.baseLength = static_cast<int64_t>(base.size());
    // Replay below goes ahead only if BaseMatches accepts the text against this header, so length
    // and hash must be taken from the very bytes written to basePath.
    h.baseHash = journal::TextHash(base);
    std::string bytes;
    journal::appendMagic(bytes);
    journal::appendHeader(bytes, h);
    size_t length = base.size();
    for (int i = 0; i < editCount; ++i) {
        // Positions refer to the text as the earlier edits left it. The + 1 lets an edit fall at
        // the very end, as an append.
        const auto pos = static_cast<uint32_t>(rng() % (length + 1));
        // Clipped to what lies after pos: with length 1000, pos 998 and a draw of 3, two bytes are
        // removed. This also keeps the subtraction below from wrapping.
        const auto removed = static_cast<uint32_t>(std::min<size_t>(rng() % 4, length - pos));
        const std::string inserted(rng() % 12, static_cast<char>(0xC0 + rng() % 32));
        journal::appendEdit(bytes, pos, removed, inserted);
        length = length - removed + inserted.size();
    }
    const QString journalPath = dir.filePath("x.qjl");
    writeFile(journalPath, bytes);

    // Runs before the restore, so both files have been read once when the restore is timed.
    const double floor = ms([&] {
        volatile size_t n = readFile(basePath).size() + readFile(journalPath).size();
        (void)n;
    });
    // An early return in the lambda leaves this at 0, which the comparison with the expected
    // length then reports as a failure.
    size_t restored = 0;
    const double total = ms([&] {
        JournalSearch search = FindJournals(dir.path());
        if (search.found.size() != 1)
            return;
        const LoadedJournal loaded = LoadJournal(search.found[0]);
        const std::string text = readFile(basePath);
        if (!journal::BaseMatches(loaded.reading.header, text))
            return;
        restored = journal::Replay(loaded.reading, text).text.size();
    });
    if (restored != length) {
        std::fprintf(stderr, "restore failed\n");
        return 1;
    }
    std::printf("| restore %d edits on %.0f MB | %6.0f (%4.0f) |\n", editCount, megabytes, total, floor);
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc == 4 && std::string(argv[1]) == "restore")
        return restore(std::atof(argv[2]), std::atoi(argv[3]));
    std::fprintf(stderr, "usage: quillery_journal_bench restore MEGABYTES EDITS\n");
    return 2;
}
