#pragma once
// A FIFO where a file is expected, and a way to see that reading it does not
// block: a reader stuck in open() is let go by a writer that opens and
// closes the other end, so a test that fails still ends.

#include <QFile>
#include <QString>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

inline bool MakeFifo(const QString &path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }

// Runs work on a thread of its own; true when it returned within a few
// seconds without anyone writing into the FIFO at path.
inline bool ReturnsWithoutBlocking(const QString &path, const std::function<void()> &work) {
    auto done = std::async(std::launch::async, work);
    if (done.wait_for(std::chrono::seconds(3)) == std::future_status::ready) {
        done.get();
        return true;
    }
    // Stuck: open the other end (each time, until it lets go) and close it.
    while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
    }
    done.get();
    return false;
}
