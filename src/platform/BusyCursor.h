#pragma once
// Shows the busy cursor while work on a whole document runs (opening, saving,
// converting, Replace All), and has the window repainted when it ends.

#include <QApplication>
#include <QPointer>
#include <QWidget>

class TBusyCursor {
public:
    explicit TBusyCursor(QWidget *window) : window_(window) { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() {
        QApplication::restoreOverrideCursor();
        if (window_)
            window_->update();
    }
    TBusyCursor(const TBusyCursor &) = delete;
    TBusyCursor &operator=(const TBusyCursor &) = delete;

private:
    QPointer<QWidget> window_;
};
