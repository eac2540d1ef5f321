// Key preview and shortcut keys. Qt is never given the actions' shortcuts (it
// refuses a key that two actions share); the window resolves them itself: the
// popup menu first while the editor has the focus, then the main menu in the
// order of its items, then the action list. A disabled command swallows its
// key.

#include "shell/Main.h"

#include "platform/ActionList.h"
#include "platform/editor/RichEditEx.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace {

TAction *actionOf(QAction *qaction) { return qobject_cast<TAction *>(qaction->parent()); }

TAction *findInMenu(const QList<QAction *> &items, const QKeySequence &key) {
    for (QAction *item : items) {
        if (QMenu *sub = item->menu()) {
            if (TAction *found = findInMenu(sub->actions(), key))
                return found;
        } else if (TAction *action = actionOf(item)) {
            if (!action->ShortCut().isEmpty() && action->ShortCut() == key)
                return action;
        }
    }
    return nullptr;
}

QKeySequence keyOf(const QKeyEvent *event) {
    const int key = event->key();
    switch (key) {
    case Qt::Key_unknown:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
        return {};
    default:
        break;
    }
    const auto mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return QKeySequence(QKeyCombination(mods, static_cast<Qt::Key>(key)));
}

} // namespace

TAction *TForm1::FindShortcutTarget(const QKeySequence &key) const {
    if (key.isEmpty())
        return nullptr;
    if (RichEdit->hasFocus())
        if (TAction *found = findInMenu(PopupMenu->actions(), key))
            return found;
    if (TAction *found = findInMenu(menuBar()->actions(), key))
        return found;
    for (TAction *action : ActionList->actions())
        if (!action->ShortCut().isEmpty() && action->ShortCut() == key)
            return action;
    return nullptr;
}

bool TForm1::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return QMainWindow::eventFilter(watched, event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != this)
        return false;
    // A key travels up from the focus widget to its parents; act once.
    QWidget *focus = QApplication::focusWidget();
    if (focus ? widget != focus : widget != this)
        return false;

    auto *keyEvent = static_cast<QKeyEvent *>(event);
    TAction *target = FindShortcutTarget(keyOf(keyEvent));
    if (type == QEvent::ShortcutOverride) {
        // Claim the key so that it arrives as a key press, here.
        if (target) {
            event->accept();
            return true;
        }
        return false;
    }
    if (target) {
        target->Execute(); // a disabled command still swallows its key
        return true;
    }
    if (keyEvent->key() == Qt::Key_Escape)
        FormKeyPress(QChar(27));
    return false;
}
