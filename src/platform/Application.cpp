#include "platform/Application.h"

#include "platform/Dialogs.h"

#include <QApplication>
#include <QWidget>

int TApplication::MessageBox(const QString &text, const QString &caption, unsigned flags) {
    // A message belongs to the window the user is working in: a find dialog's
    // "not found" goes over that dialog, and the focus returns there.
    QWidget *owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    if (!owner || !owner->isVisible())
        owner = MainForm;
    return dialogs_.MessageBox(owner, text, caption, flags);
}
