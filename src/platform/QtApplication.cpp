#include "platform/QtApplication.h"

#include <new>

bool TQtApplication::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc &) {
        if (OnOutOfMemory) {
            try {
                OnOutOfMemory();
            } catch (const std::bad_alloc &) {
                // Not even the report could be had: the program goes on.
            }
        }
        return false;
    }
}
