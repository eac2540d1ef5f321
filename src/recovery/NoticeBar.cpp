/*
 * Builds a bar with two answer buttons and a close button, each tied to its own callback, and
 * leaves the showing to the base class.
 */
#include "recovery/NoticeBar.h"

#include <QStyle>
#include <QToolButton>

// The callbacks are declared ahead of the buttons, so they are already constructed when passed
// here.
TNoticeBar::TNoticeBar(QWidget *parent)
    : TMessageBar(parent), FirstButton(AddAnswer("FirstButton", OnFirst)),
      SecondButton(AddAnswer("SecondButton", OnSecond)), CloseButton(new QToolButton(this)) {
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    CloseButton->setAutoRaise(true);
    AddButton(CloseButton, OnClose);
}

void TNoticeBar::ShowMessage(const QString &message, const QString &firstCaption, const QString &secondCaption) {
    Show(message, {firstCaption, secondCaption});
}
