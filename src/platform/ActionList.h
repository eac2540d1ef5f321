#pragma once
// Actions and the action list: every command is an action; menus, toolbar
// and popup only show actions. The list runs its update pass whenever the
// event loop is about to wait, and once more for an action right before it
// executes.
//
// Shortcuts are not given to Qt (it refuses a key that two actions share);
// they are shown in menus and resolved by the main window.

#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class TActionList;

class TAction : public QObject {
    Q_OBJECT
public:
    TAction(TActionList &list, const QString &name, const QString &caption, const QKeySequence &shortcut,
            int imageIndex);

    QString name() const { return objectName(); }

    QString Caption() const { return caption_; }
    void SetCaption(const QString &caption);
    QKeySequence ShortCut() const { return shortcut_; }
    // Further keys that run the command (Ctrl+Shift+Z beside Ctrl+Y); the
    // menus show them after the shortcut unless told not to (variants of
    // one key: the keypad's plus beside "=").
    QList<QKeySequence> SecondaryShortCuts() const { return secondary_; }
    void SetSecondaryShortCuts(const QList<QKeySequence> &keys, bool shown = true);
    // Whether key is the shortcut or one of the secondary ones.
    bool Carries(const QKeySequence &key) const;
    int ImageIndex() const { return imageIndex_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool Checked() const { return checked_; }
    void SetChecked(bool on);
    QString Hint() const { return hint_; }
    void SetHint(const QString &hint);

    // The QAction that menus and tool buttons show.
    QAction *qaction() const { return qaction_; }

    // Runs the update for this action, then OnExecute when it is enabled.
    // Returns whether it ran. A command that throws std::bad_alloc is
    // reported to the list's OnOutOfMemory and goes no further.
    bool Execute();

    std::function<void()> OnExecute;
    // Per-action update handler (a shared one may be assigned to many).
    std::function<void(TAction &)> OnUpdate;
    // Standard edit actions have no handler of their own; this one runs
    // when OnExecute is empty.
    std::function<void()> DefaultExecute;

private:
    void refreshText();

    TActionList &list_;
    QAction *qaction_;
    QString caption_;
    QKeySequence shortcut_;
    QList<QKeySequence> secondary_;
    bool secondaryShown_ = true;
    QString hint_;
    int imageIndex_;
    bool enabled_ = true;
    bool checked_ = false;
};

class TActionList : public QObject {
    Q_OBJECT
public:
    explicit TActionList(QObject *parent = nullptr);

    const std::vector<TAction *> &actions() const { return actions_; }

    // Runs the update of every action.
    void UpdateAll();
    // Runs the update of one action: the list's handler, then the action's.
    void UpdateAction(TAction &action);

    // The list's update handler, run for whichever action is updated.
    std::function<void(TAction &)> OnUpdate;
    // An action's command was refused for want of memory (it threw
    // std::bad_alloc, having changed nothing): the owner tells the user.
    std::function<void()> OnOutOfMemory;

private:
    friend class TAction;
    void add(TAction *action) { actions_.push_back(action); }
    std::vector<TAction *> actions_;
};
