#pragma once
// Work on a whole document that may take a while: opening, saving, a
// conversion of the whole text, Replace All. The busy cursor shows from the
// start; once the work has run for half a second, a progress bar in the
// window's status bar (shown for the while if hidden) tells how far it is,
// and the window is repainted as it goes, so that it never looks frozen. No
// user input is handled meanwhile.

#include "platform/BusyCursor.h"

#include <QElapsedTimer>
#include <QPointer>

#include <cstdint>
#include <functional>

class QMainWindow;
class QProgressBar;

class TLongWork {
public:
    // How long work runs before its progress shows, in milliseconds.
    static inline int DelayMs = 500;

    explicit TLongWork(QMainWindow *window);
    ~TLongWork();
    TLongWork(const TLongWork &) = delete;
    TLongWork &operator=(const TLongWork &) = delete;

    // done of total units are done.
    void Progress(int64_t done, int64_t total);
    // Progress as a callable, for code that reports through one.
    std::function<void(int64_t, int64_t)> Reporter() {
        return [this](int64_t done, int64_t total) { Progress(done, total); };
    }

    // The window's progress bar, made hidden in its status bar on first use.
    static QProgressBar *ProgressBarOf(QMainWindow *window);

private:
    TBusyCursor busy_;
    QPointer<QMainWindow> window_;
    QPointer<QProgressBar> bar_;
    bool statusBarShown_ = false; // shown by this work, hidden again after
    QElapsedTimer clock_;
    qint64 lastPaint_ = -1;
};
