// Key preview and shortcut keys. Qt is never given the actions' shortcuts (it
// refuses a key that two actions share); the window resolves them itself: the
// popup menu first while the editor has the focus, then the main menu in the
// order of its items, then the action list. A disabled command swallows its
// key.

#include "shell/MainForm.h"

#include "platform/ActionList.h"
#include "platform/LayoutKeys.h"
#include "editor/RichEditEx.h"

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
            if (action->Carries(key))
                return action;
        }
    }
    return nullptr;
}

QKeySequence keyOf(const QKeyEvent *event) {
    const int key = event->key();
    switch (key) {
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
    // With a Cyrillic layout active a letter key reports its Cyrillic letter;
    // a shortcut is the physical key, so it is looked up by the Latin one.
    // Plain and shifted keys are typing and stay as they are.
    int shortcutKey = key;
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        shortcutKey = LatinShortcutKey(key, event->nativeVirtualKey());
    if (shortcutKey == Qt::Key_unknown)
        return {};
    return QKeySequence(QKeyCombination(mods, static_cast<Qt::Key>(shortcutKey)));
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
        if (action->Carries(key))
            return action;
    return nullptr;
}

void TForm1::trackTabKey(const QKeyEvent *event) {
    if (event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab)
        return;
    // X11 repeats a held key as release and press pairs that carry the same
    // time; Qt flags them as repeats only as long as it sees the press
    // waiting behind the release, which a slow release handler defeats.
    const quint64 time = event->timestamp();
    if (event->type() == QEvent::KeyRelease) {
        lastTabRelease_ = time;
        return;
    }
    const bool repeat = event->isAutoRepeat() || (time != 0 && time == lastTabRelease_);
    if (!repeat)
        tabInsertedThisPress_ = false; // a new physical press
}

bool TForm1::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride && type != QEvent::KeyRelease)
        return QMainWindow::eventFilter(watched, event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != this)
        return false;
    // A key travels up from the focus widget to its parents; act once.
    QWidget *focus = QApplication::focusWidget();
    if (focus ? widget != focus : widget != this)
        return false;

    auto *keyEvent = static_cast<QKeyEvent *>(event);
    if (type != QEvent::ShortcutOverride)
        trackTabKey(keyEvent);
    if (type == QEvent::KeyRelease)
        return false;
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
    if (keyEvent->key() == Qt::Key_Escape) {
        // Taken here: passed on, the key would travel to the window and,
        // should a message box have left no focus widget behind, act again.
        FormKeyPress(QChar(27));
        return true;
    }
    return false;
}
