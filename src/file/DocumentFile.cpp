#include "file/DocumentFile.h"

#include "file/ReadOpen.h"
#include "text/HugePages.h"
#include "text/TextDocument.h"

#include <QCoreApplication>
#include <QFile>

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

void loadDocument(TextDocument &doc, const FilePath &path, int limit, const LoadProgress &progress,
                  const LoadFilter &filter) {
    // Judged on the descriptor that was opened: a FIFO waits for no writer,
    // a device is refused.
    QFile file;
    file.open(OpenRegularFile(path), QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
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
