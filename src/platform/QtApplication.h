#pragma once
// The program's Qt application object: QApplication with a last net under
// every event handler. The commands refuse what they cannot get memory for
// where they know their state is whole; a std::bad_alloc that still comes
// up out of a handler would end the program (Qt does not carry exceptions
// through its event loop) and take the unsaved text with it, so it is
// stopped here and reported instead, and the user can still save.

#include <QApplication>

#include <functional>

class TQtApplication : public QApplication {
    Q_OBJECT
public:
    TQtApplication(int &argc, char **argv) : QApplication(argc, argv) {}

    bool notify(QObject *receiver, QEvent *event) override;

    // Told of a handler that ran out of memory; the event counts as not
    // handled.
    std::function<void()> OnOutOfMemory;
};
