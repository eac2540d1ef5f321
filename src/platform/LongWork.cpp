#include "platform/LongWork.h"

#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>

#include <algorithm>

namespace {

// Repaints no more often than this: a repaint costs more than a step of work.
constexpr qint64 PaintIntervalMs = 50;

} // namespace

QProgressBar *TLongWork::ProgressBarOf(QMainWindow *window) {
    QStatusBar *status = window->statusBar();
    auto *bar = status->findChild<QProgressBar *>(QStringLiteral("LongWorkProgress"));
    if (!bar) {
        bar = new QProgressBar(status);
        bar->setObjectName(QStringLiteral("LongWorkProgress"));
        bar->setMaximumWidth(200);
        bar->setTextVisible(false);
        status->addPermanentWidget(bar);
        bar->hide();
    }
    return bar;
}

TLongWork::TLongWork(QMainWindow *window) : busy_(window), window_(window) { clock_.start(); }

TLongWork::~TLongWork() {
    if (bar_)
        bar_->hide();
    if (statusBarShown_ && window_)
        window_->statusBar()->hide();
}

void TLongWork::Progress(int64_t done, int64_t total) {
    const qint64 now = clock_.elapsed();
    if (now < DelayMs || !window_ || total <= 0)
        return;
    if (!bar_) {
        bar_ = ProgressBarOf(window_);
        if (window_->statusBar()->isHidden()) {
            window_->statusBar()->show();
            statusBarShown_ = true;
        }
    }
    if (lastPaint_ >= 0 && now - lastPaint_ < PaintIntervalMs && done < total)
        return;
    lastPaint_ = now;
    bar_->show();
    bar_->setRange(0, 1000);
    bar_->setValue(int(std::min<int64_t>(done, total) * 1000 / total));
    // Paint now, without going back to the event loop: the window shows the
    // progress and whatever covered it (a closed dialog) is painted over, and
    // no key or click is taken while the document is half done.
    if (window_)
        window_->repaint();
}
