#include "text/DocumentFile.h"

#include "text/HugePages.h"
#include "text/TextDocument.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>

namespace {

constexpr int64_t kChunk = int64_t(8) << 20;

[[noreturn]] void fail(const QString &reason) { throw EFileError(reason.toStdString()); }
[[noreturn]] void failErrno(int code) { throw EFileError(std::strerror(code)); }

// Room left after the text for the first edits, so that typing into a large
// file does not copy it.
size_t gapFor(int64_t size) { return static_cast<size_t>(std::clamp<int64_t>(size / 64, 65536, int64_t(16) << 20)); }

} // namespace

void loadDocument(TextDocument &doc, const QString &path, int limit, const LoadProgress &progress,
                  const LoadFilter &filter) {
    if (limit <= 0 || limit > TextDocument::MaxLength)
        limit = TextDocument::MaxLength;
    // Look before opening: opening a FIFO waits for a writer, and a device
    // has no end.
    const QFileInfo info(path);
    if (info.exists()) {
        if (info.isDir())
            failErrno(EISDIR);
        if (!info.isFile())
            fail(QCoreApplication::translate("EFileError", "Not a regular file"));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        fail(file.errorString());
    loadDocument(doc, file, limit, progress, filter);
}

void loadDocument(TextDocument &doc, QFile &file, int limit, const LoadProgress &progress,
                  const LoadFilter &filter) {
    if (limit <= 0 || limit > TextDocument::MaxLength)
        limit = TextDocument::MaxLength;
    const int64_t size = file.size();
    if (size > limit)
        failErrno(EFBIG);

    std::string bytes;
    try {
        bytes.reserve(hugeFriendlySize(static_cast<size_t>(size) + gapFor(size) + 1) - 1);
        adviseHugePages(bytes.data(), bytes.capacity());
        bytes.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc &) {
        failErrno(ENOMEM);
    }
    // The stated size first, straight into the text's storage.
    int64_t done = 0;
    while (done < size) {
        const int64_t got = file.read(bytes.data() + done, std::min(kChunk, size - done));
        if (got < 0)
            fail(file.errorString());
        if (got == 0) // shorter than it said
            break;
        done += got;
        if (progress)
            progress(done, size);
    }
    // Then on to the end: a file may grow while it is read or not know its
    // size. Never more than limit + 1 bytes, which is enough to refuse it.
    if (done == size) {
        char probe[65536];
        for (;;) {
            const int64_t got = file.read(probe, std::min<int64_t>(sizeof probe, int64_t(limit) + 1 - done));
            if (got < 0)
                fail(file.errorString());
            if (got == 0)
                break;
            bytes.resize(static_cast<size_t>(done));
            bytes.append(probe, static_cast<size_t>(got));
            done += got;
            if (done > limit)
                failErrno(EFBIG);
            if (progress)
                progress(done, std::max(size, done));
        }
    }
    if (done > limit)
        failErrno(EFBIG);
    bytes.resize(static_cast<size_t>(done));
    if (filter)
        filter(bytes);
    try {
        doc.adopt(std::move(bytes));
    } catch (const std::length_error &) { // mixed breaks that grow past the maximum
        failErrno(EFBIG);
    } catch (const std::bad_alloc &) {
        failErrno(ENOMEM);
    }
}

void saveDocument(const TextDocument &doc, const QString &path) {
    // Always beside the file and renamed over it: rewriting in place could
    // lose the file on a failure (the editor saves through the platform's
    // SafeSave, which does that safely).
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    const auto [first, second] = doc.halves();
    auto write = [&file](std::string_view part) {
        return file.write(part.data(), static_cast<qint64>(part.size())) == static_cast<qint64>(part.size());
    };
    // commit() does not report a failed flush of the last buffered bytes (a
    // full disk cuts the write short), so flush first: a short file must
    // never replace the old one.
    if (!write(first) || !write(second) || !file.flush()) {
        const QString error = file.errorString();
        file.cancelWriting();
        fail(error);
    }
    if (!file.commit())
        fail(file.errorString());
}
