#include "recovery/NoticeBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

TNoticeBar::TNoticeBar(QWidget *parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);

    Label = new QLabel(this);
    Label->setObjectName(QStringLiteral("Label"));
    Label->setTextFormat(Qt::PlainText);
    Label->setForegroundRole(QPalette::ToolTipText);
    Label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Label->setWordWrap(true);

    FirstButton = new QPushButton(this);
    FirstButton->setObjectName(QStringLiteral("FirstButton"));
    SecondButton = new QPushButton(this);
    SecondButton->setObjectName(QStringLiteral("SecondButton"));
    for (QPushButton *button : {FirstButton, SecondButton}) {
        button->setFocusPolicy(Qt::TabFocus); // a click leaves the focus in the editor
        button->setAutoDefault(false);
    }
    CloseButton = new QToolButton(this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    CloseButton->setAutoRaise(true);
    CloseButton->setFocusPolicy(Qt::TabFocus);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 3, 3);
    layout->addWidget(Label);
    layout->addWidget(FirstButton);
    layout->addWidget(SecondButton);
    layout->addWidget(CloseButton);

    const auto answer = [this](std::function<void()> TNoticeBar::*handler) {
        return [this, handler] {
            hide();
            if (this->*handler)
                (this->*handler)();
        };
    };
    connect(FirstButton, &QPushButton::clicked, this, answer(&TNoticeBar::OnFirst));
    connect(SecondButton, &QPushButton::clicked, this, answer(&TNoticeBar::OnSecond));
    connect(CloseButton, &QToolButton::clicked, this, answer(&TNoticeBar::OnClose));
    hide();
}

void TNoticeBar::ShowMessage(const QString &message, const QString &firstCaption, const QString &secondCaption) {
    Label->setText(message);
    FirstButton->setText(firstCaption);
    FirstButton->setVisible(!firstCaption.isEmpty());
    SecondButton->setText(secondCaption);
    SecondButton->setVisible(!secondCaption.isEmpty());
    show();
}
