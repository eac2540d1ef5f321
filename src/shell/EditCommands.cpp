// Clipboard commands and the editor's wheel, Tab key and right button.

#include "shell/Main.h"

#include "platform/ActionList.h"
#include "print/RichEditEx.h"

#include <QApplication>
#include <QMenu>

QWidget *TForm1::FocusedWindow() const {
    // No window of this program in the foreground: nothing has the focus.
    if (!QApplication::activeWindow())
        return nullptr;
    return QApplication::focusWidget();
}

// The focused control does the work, as with the control's own cut, copy and
// paste messages; every text control of Qt has these slots.
void TForm1::EditCutExecute() {
    if (QWidget *w = FocusedWindow())
        QMetaObject::invokeMethod(w, "cut");
}

void TForm1::EditCopyExecute() {
    if (QWidget *w = FocusedWindow())
        QMetaObject::invokeMethod(w, "copy");
}

void TForm1::EditPasteExecute() {
    if (!clipboardHasText_)
        return;
    if (QWidget *w = FocusedWindow())
        QMetaObject::invokeMethod(w, "paste");
}

void TForm1::RichEditMouseWheelDown(bool &handled) {
    handled = true;
    const int lines = WheelScrollLines();
    for (int i = 0; i < lines; ++i)
        RichEdit->ScrollLines(1);
}

void TForm1::RichEditMouseWheelUp(bool &handled) {
    handled = true;
    const int lines = WheelScrollLines();
    for (int i = 0; i < lines; ++i)
        RichEdit->ScrollLines(-1);
}

void TForm1::RichEditKeyUp(int &key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        // One physical press and release is one tab, also when the key was
        // held and its repeats came through as releases of their own.
        if (!tabInsertedThisPress_)
            RichEdit->SetSelText("\t");
        tabInsertedThisPress_ = true;
        key = 0;
    }
}

void TForm1::RichEditMouseUp(Qt::MouseButton button, QPoint pos) {
    if (button == Qt::RightButton)
        PopupMenu->popup(RichEdit->viewport()->mapToGlobal(pos));
}
