#include "platform/ActionList.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QCoreApplication>

#include <new>

TAction::TAction(TActionList &list, const QString &name, const QString &caption, const QKeySequence &shortcut,
                 int imageIndex)
    : QObject(&list), list_(list), qaction_(new QAction(this)), caption_(caption), shortcut_(shortcut),
      imageIndex_(imageIndex) {
    setObjectName(name);
    qaction_->setObjectName(name);
    if (imageIndex >= 0) {
        // Every resolution of the image, so each screen gets a sharp one.
        const QString base = QStringLiteral(":/icons/image%1").arg(imageIndex, 2, 10, QLatin1Char('0'));
        QIcon icon;
        for (const char *suffix : {".png", "@2x.png", "@3x.png"})
            icon.addFile(base + QLatin1String(suffix));
        qaction_->setIcon(icon);
    }
    // Status tips would paint over the status bar's panels.
    qaction_->setStatusTip(QString());
    qaction_->setToolTip(QString());
    refreshText();
    connect(qaction_, &QAction::triggered, this, [this] {
        // A checkable QAction has flipped itself already; the check mark
        // is this action's own and changes only through its handler.
        qaction_->setChecked(checked_);
        Execute();
    });
    list.add(this);
}

void TAction::refreshText() {
    // The shortcut shows in menus after a tab; Qt never sees it as a shortcut.
    QString text = caption_;
    if (!shortcut_.isEmpty()) {
        text += QLatin1Char('\t') + shortcut_.toString(QKeySequence::NativeText);
        if (secondaryShown_)
            for (const QKeySequence &key : secondary_)
                text += QStringLiteral(", ") + key.toString(QKeySequence::NativeText);
    }
    qaction_->setText(text);
    // Tool buttons show no text but would still take the caption's mnemonic
    // as an Alt key of their own, ahead of the menu bar's. "&&" stays a
    // literal ampersand.
    QString iconText;
    for (qsizetype i = 0; i < caption_.size(); ++i) {
        if (caption_[i] == QLatin1Char('&')) {
            if (i + 1 < caption_.size() && caption_[i + 1] == QLatin1Char('&'))
                iconText += QLatin1String("&&");
            ++i;
            if (i >= caption_.size() || caption_[i] == QLatin1Char('&'))
                continue;
        }
        iconText += caption_[i];
    }
    qaction_->setIconText(iconText);
}

void TAction::SetCaption(const QString &caption) {
    caption_ = caption;
    refreshText();
}

void TAction::SetSecondaryShortCuts(const QList<QKeySequence> &keys, bool shown) {
    secondary_ = keys;
    secondaryShown_ = shown;
    refreshText();
}

bool TAction::Carries(const QKeySequence &key) const {
    if (key.isEmpty())
        return false;
    return key == shortcut_ || secondary_.contains(key);
}

void TAction::SetEnabled(bool on) {
    enabled_ = on;
    qaction_->setEnabled(on);
}

void TAction::SetChecked(bool on) {
    checked_ = on;
    qaction_->setCheckable(true);
    qaction_->setChecked(on);
}

void TAction::SetHint(const QString &hint) {
    if (hint == hint_)
        return;
    hint_ = hint;
    // Tooltips have no plain-text switch: a caption from a language file must
    // never be read as HTML, so it is escaped, its blanks kept as they are.
    qaction_->setToolTip(hint.isEmpty() ? QString()
                                        : QStringLiteral("<p style=\"white-space:pre-wrap\">") + hint.toHtmlEscaped() +
                                              QStringLiteral("</p>"));
}

bool TAction::Execute() {
    list_.UpdateAction(*this);
    if (!enabled_)
        return false;
    try {
        if (OnExecute)
            OnExecute();
        else if (DefaultExecute)
            DefaultExecute();
    } catch (const std::bad_alloc &) {
        // The command could not get the memory it needed and changed
        // nothing (the text model refuses an edit whole; the commands put
        // back what they set up): it is refused, and the program goes on.
        if (list_.OnOutOfMemory)
            list_.OnOutOfMemory();
    }
    return true;
}

TActionList::TActionList(QObject *parent) : QObject(parent) {
    if (auto *dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TActionList::UpdateAll);
}

void TActionList::UpdateAll() {
    for (TAction *action : actions_)
        UpdateAction(*action);
}

void TActionList::UpdateAction(TAction &action) {
    if (OnUpdate)
        OnUpdate(action);
    if (action.OnUpdate)
        action.OnUpdate(action);
}
