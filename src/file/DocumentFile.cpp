#include "file/DocumentFile.h"

#include "codepage/Utf8Census.h"
#include "codepage/Utf8Sequence.h"
#include "file/ContentHash.h"
#include "file/ReadOpen.h"
#include "text/HugePages.h"
#include "text/LineBreaks.h"
#include "text/TextDocument.h"
#include "text/UnfilledString.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <cerrno>
#include <cstring>
#include <new>
#include <optional>
#include <string>

namespace {

// A block of the read: small enough to be still in the cache when its
// lines are found and it is fingerprinted, large enough that a read costs
// little beside the bytes it moves.
constexpr int64_t kBlock = int64_t(1) << 20;

[[noreturn]] void fail(const QString &reason) { throw EFileError(reason.toStdString()); }
[[noreturn]] void failErrno(int code) { throw EFileError(std::strerror(code)); }

// Room left after the text for the first edits, so that typing into a large
// file does not copy it.
size_t gapFor(int64_t size) { return static_cast<size_t>(std::clamp<int64_t>(size / 64, 65536, int64_t(16) << 20)); }

// Does work over what the read has brought in (finding the lines, taking
// the fingerprint or the census) on a thread of its own a block behind the
// read, so that it adds nothing to the time of the read: each block is
// still in the shared cache when it comes to it. For a file of a few
// blocks, or without a thread to be had, it does the work where it is told.
class BehindTheRead {
public:
    // work(from, upTo): bytes [from, upTo) are new, [0, upTo) read.
    using Work = std::function<void(size_t from, size_t upTo)>;
    BehindTheRead(size_t size, Work work) : work_(std::move(work)) {
        if (size <= 4 * static_cast<size_t>(kBlock))
            return;
        try {
            thread_ = std::thread([this] { run(); });
        } catch (const std::system_error &) {
        }
    }
    ~BehindTheRead() { // the read failed: the work is dropped
        stop(true);
    }
    BehindTheRead(const BehindTheRead &) = delete;
    BehindTheRead &operator=(const BehindTheRead &) = delete;

    // Bytes [0, upTo) are read.
    void advance(size_t upTo) {
        if (!thread_.joinable()) {
            process(upTo);
            return;
        }
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            ready_ = upTo;
        }
        wake_.notify_one();
    }
    // Waits for the work on everything read; throws what it threw.
    void finish() {
        stop(false);
        if (failure_)
            std::rethrow_exception(std::exchange(failure_, nullptr));
    }

private:
    void stop(bool drop) {
        if (!thread_.joinable())
            return;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            finishing_ = true;
            dropped_ = drop;
        }
        wake_.notify_one();
        thread_.join();
    }
    void run() {
        try {
            for (;;) {
                size_t upTo;
                {
                    std::unique_lock<std::mutex> lock(mutex_);
                    wake_.wait(lock, [this] { return ready_ > done_ || finishing_; });
                    if (dropped_ || (finishing_ && ready_ == done_))
                        return;
                    upTo = ready_;
                }
                process(upTo);
            }
        } catch (...) {
            failure_ = std::current_exception();
        }
    }
    void process(size_t upTo) {
        work_(done_, upTo);
        done_ = upTo;
    }

    Work work_;
    std::mutex mutex_;
    std::condition_variable wake_;
    size_t ready_ = 0; // under mutex_
    bool finishing_ = false, dropped_ = false; // under mutex_
    size_t done_ = 0; // the worker's
    std::exception_ptr failure_;
    std::thread thread_;
};

// The fingerprint of the bytes as they are read; of those after it when
// they start with a UTF-8 mark, which a UTF-8 document does not hold.
class ReadFingerprint {
public:
    // read: everything read so far.
    void advance(std::string_view read) {
        if (!begun_) {
            if (read.size() < utf8::ByteOrderMark.size())
                return; // too few to tell
            begun_ = true;
            afterMark_ = read.starts_with(utf8::ByteOrderMark);
            done_ = afterMark_ ? utf8::ByteOrderMark.size() : 0;
        }
        hash_.add(read.substr(done_));
        done_ = read.size();
    }
    // The whole file is read.
    void finish(std::string_view read) {
        begun_ = true; // a file too short for a mark is fingerprinted whole
        advance(read);
    }
    bool afterMark() const { return afterMark_; }
    uint64_t value() const { return hash_.value(); }

private:
    ContentHash hash_;
    bool begun_ = false, afterMark_ = false;
    size_t done_ = 0;
};

} // namespace

std::optional<uint64_t> loadDocument(TextDocument &doc, const FilePath &path, int limit, const LoadProgress &progress,
                                    const LoadFilter &filter) {
    // Judged on the descriptor that was opened: a FIFO waits for no writer,
    // a device is refused.
    QFile file;
    file.open(OpenRegularFile(path), QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
    return loadDocument(doc, file, limit, progress, filter);
}

std::optional<uint64_t> loadDocument(TextDocument &doc, QFile &file, int limit, const LoadProgress &progress,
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
    } catch (const std::bad_alloc &) {
        failErrno(ENOMEM);
    }
    // One pass: each block is read straight into the text's storage (never
    // filled first), and its line breaks are found and it is fingerprinted
    // while it is still in the cache, beside the read of the next one.
    LineScan lines(static_cast<size_t>(size));
    ReadFingerprint hash;
    Utf8CensusScan census(static_cast<size_t>(size)); // taken for a filter alone
    auto readBlocks = [&](char *data, size_t &done) {
        const auto total = static_cast<size_t>(size);
        BehindTheRead behind(total, [&](size_t, size_t upTo) {
            hash.advance(std::string_view(data, upTo));
            lines.advance(std::string_view(data, upTo));
        });
        // The census on a thread of its own: the fingerprint alone takes
        // about as long as the read of a block.
        std::optional<BehindTheRead> counting;
        if (filter)
            counting.emplace(total, [&](size_t, size_t upTo) { census.advance(std::string_view(data, upTo)); });
        while (done < static_cast<size_t>(size)) {
            const int64_t got = file.read(data + done, std::min<int64_t>(kBlock, size - int64_t(done)));
            if (got < 0)
                fail(file.errorString());
            if (got == 0) // shorter than it said
                break;
            done += static_cast<size_t>(got);
            behind.advance(done);
            if (counting)
                counting->advance(done);
            if (progress)
                progress(int64_t(done), size);
        }
        behind.finish();
        if (counting)
            counting->finish();
    };
    try {
        resizeUnfilled(bytes, static_cast<size_t>(size), readBlocks);
    } catch (const std::bad_alloc &) {
        failErrno(ENOMEM);
    }
    // Then on to the end: a file may grow while it is read or not know its
    // size. Never more than limit + 1 bytes, which is enough to refuse it.
    int64_t done = static_cast<int64_t>(bytes.size());
    if (done == size) {
        char probe[65536];
        for (;;) {
            const int64_t got = file.read(probe, std::min<int64_t>(sizeof probe, int64_t(limit) + 1 - done));
            if (got < 0)
                fail(file.errorString());
            if (got == 0)
                break;
            bytes.append(probe, static_cast<size_t>(got));
            hash.advance(bytes);
            done += got;
            if (done > limit)
                failErrno(EFBIG);
            lines.advance(bytes);
            if (filter)
                census.advance(bytes);
            if (progress)
                progress(done, std::max(size, done));
        }
    }
    if (done > limit)
        failErrno(EFBIG);
    hash.finish(bytes);
    TextLines found;
    try {
        found = lines.finish(bytes);
    } catch (const std::bad_alloc &) {
        failErrno(ENOMEM);
    }
    const Filtered filtered = filter ? filter(bytes, census.finish(bytes)) : Filtered::Kept;
    // The read's lines and fingerprint hold for the bytes as read, and for
    // those after a mark taken off, the lines each 3 bytes sooner; a filter
    // that changed more leaves them to be found again.
    const bool markTaken = filtered == Filtered::MarkTaken && hash.afterMark();
    try {
        if (filtered != Filtered::Kept && !markTaken) {
            found = {};
            doc.adopt(std::move(bytes));
            return std::nullopt;
        }
        if (markTaken)
            for (size_t i = 1; i < found.starts.size(); ++i)
                found.starts[i] -= static_cast<int32_t>(utf8::ByteOrderMark.size());
        doc.adopt(std::move(bytes), std::move(found));
        if (filtered == Filtered::Kept && hash.afterMark())
            return std::nullopt; // the mark is the text's, but not the fingerprint's
    } catch (const std::length_error &) { // mixed breaks that grow past the maximum
        failErrno(EFBIG);
    } catch (const std::bad_alloc &) {
        failErrno(ENOMEM);
    }
    return hash.value();
}
