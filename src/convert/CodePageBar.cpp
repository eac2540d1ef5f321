#include "convert/CodePageBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TCodePageBar::TCodePageBar(QWidget *parent) : QFrame(parent) {
    setObjectName(QStringLiteral("CodePageBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);

    Label = new QLabel(this);
    Label->setObjectName(QStringLiteral("Label"));
    Label->setTextFormat(Qt::PlainText);
    Label->setForegroundRole(QPalette::ToolTipText);
    Label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Label->setWordWrap(true);

    ConvertButton = new QPushButton(this);
    ConvertButton->setObjectName(QStringLiteral("ConvertButton"));
    KeepButton = new QPushButton(this);
    KeepButton->setObjectName(QStringLiteral("KeepButton"));
    for (QPushButton *button : {ConvertButton, KeepButton}) {
        // The editor is the only control of the window that takes the
        // focus: neither a click nor Tab nor the window's first showing
        // gives it to a button.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
    }

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 3, 3);
    layout->addWidget(Label);
    layout->addWidget(ConvertButton);
    layout->addWidget(KeepButton);

    connect(ConvertButton, &QPushButton::clicked, this, [this] {
        hide();
        if (OnConvert)
            OnConvert();
    });
    connect(KeepButton, &QPushButton::clicked, this, [this] {
        hide();
        if (OnKeep)
            OnKeep();
    });
    hide();
}

void TCodePageBar::ShowMessage(const QString &message, const QString &convertCaption, const QString &keepCaption) {
    Label->setText(message);
    ConvertButton->setText(convertCaption);
    KeepButton->setText(keepCaption);
    show();
}
