// Clipboard commands and the editor's wheel, Tab key and right button.

#include "shell/MainForm.h"

#include "platform/ActionList.h"
#include "editor/RichEditEx.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>

QWidget *TForm1::focusedWindow() const {
    // No window of this program in the foreground: nothing has the focus.
    if (!QApplication::activeWindow())
        return nullptr;
    return QApplication::focusWidget();
}

namespace {

enum class ClipboardCommand { Cut, Copy, Paste };

// The focused control does the work, as with the control's own cut, copy and
// paste messages: the editor, or a one-line field of a dialog.
void sendToFocused(QWidget *w, TRichEditEx *editor, ClipboardCommand command) {
    if (!w)
        return;
    if (editor && (w == editor || editor->isAncestorOf(w))) {
        switch (command) {
        case ClipboardCommand::Cut: editor->CutToClipboard(); break;
        case ClipboardCommand::Copy: editor->CopyToClipboard(); break;
        case ClipboardCommand::Paste: editor->PasteFromClipboard(); break;
        }
    } else if (auto *field = qobject_cast<QLineEdit *>(w)) {
        switch (command) {
        case ClipboardCommand::Cut: field->cut(); break;
        case ClipboardCommand::Copy: field->copy(); break;
        case ClipboardCommand::Paste: field->paste(); break;
        }
    }
}

} // namespace

void TForm1::EditCutExecute() { sendToFocused(focusedWindow(), RichEdit, ClipboardCommand::Cut); }

void TForm1::EditCopyExecute() { sendToFocused(focusedWindow(), RichEdit, ClipboardCommand::Copy); }

void TForm1::EditPasteExecute() {
    if (clipboardHasText_)
        sendToFocused(focusedWindow(), RichEdit, ClipboardCommand::Paste);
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
    if (button == Qt::RightButton) {
        PrepareSpellingPopup(pos);
        PopupMenu->popup(RichEdit->mapToGlobal(pos));
    }
}
