#include "platform/MessageBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TMessageBar::TMessageBar(QWidget *parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);

    Label = new QLabel(this);
    Label->setObjectName(QStringLiteral("Label"));
    Label->setTextFormat(Qt::PlainText);
    Label->setForegroundRole(QPalette::ToolTipText);
    Label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Label->setWordWrap(true);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 3, 3);
    layout->addWidget(Label);
    hide();
}

QPushButton *TMessageBar::AddAnswer(const char *objectName, const std::function<void()> &handler) {
    auto *button = new QPushButton(this);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setAutoDefault(false);
    answers_.append(button);
    AddButton(button, handler);
    return button;
}

void TMessageBar::AddButton(QAbstractButton *button, const std::function<void()> &handler) {
    button->setFocusPolicy(Qt::NoFocus);
    layout()->addWidget(button);
    connect(button, &QAbstractButton::clicked, this, [this, &handler] {
        hide();
        if (handler)
            handler();
    });
}

void TMessageBar::Show(const QString &message, const QStringList &captions) {
    Label->setText(message);
    for (qsizetype i = 0; i < answers_.size(); ++i) {
        const QString caption = captions.value(i);
        answers_[i]->setText(caption);
        answers_[i]->setVisible(!caption.isEmpty());
    }
    show();
}
