#pragma once
// Key preview of the small modal dialogs: Esc is Cancel and Enter is OK
// wherever the focus is. Only the keys that type those characters count:
// alone, with Shift, or Enter on the keypad; Ctrl and Alt combinations pass on.

#include <QDialog>
#include <QKeyEvent>

// Returns true when the key closed the dialog.
inline bool DialogKeyPreview(QDialog &dialog, const QKeyEvent &key) {
    const Qt::KeyboardModifiers others = key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (others != Qt::NoModifier)
        return false;
    switch (key.key()) {
    case Qt::Key_Escape:
        dialog.reject();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        dialog.accept();
        return true;
    default:
        return false;
    }
}
