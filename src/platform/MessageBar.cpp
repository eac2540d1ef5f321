#include "platform/MessageBar.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

#include <climits>

TMessageBar::TMessageBar(QWidget *parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);

    Label = new TBarLabel(this);
    Label->setObjectName(QStringLiteral("Label"));
    Label->setForegroundRole(QPalette::ToolTipText);

    layout_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    layout_->setContentsMargins(6, 3, 3, 3);
    layout_->addWidget(Label, 1);
    buttons_ = new QHBoxLayout;
    buttons_->addStretch(); // the buttons keep to the right when under the message
    layout_->addLayout(buttons_, 0);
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
    // A click leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    buttons_->addWidget(button);
    connect(button, &QAbstractButton::clicked, this, [this, &handler] {
        hide();
        if (handler)
            handler();
    });
}

void TMessageBar::Show(const QString &message, const QStringList &captions, const QString &detail) {
    Label->setText(message);
    Label->SetDetail(detail);
    for (qsizetype i = 0; i < answers_.size(); ++i) {
        const QString caption = captions.value(i);
        answers_[i]->setText(caption);
        answers_[i]->setVisible(!caption.isEmpty());
    }
    arrange();
    show();
}

void TMessageBar::resizeEvent(QResizeEvent *event) {
    QFrame::resizeEvent(event);
    // Changing direction alters the height, not the width needed, so height changes are ignored.
    if (event->size().width() != event->oldSize().width())
        arrange();
}

void TMessageBar::arrange() {
    const QMargins m = layout_->contentsMargins();
    const int width = contentsRect().width() - m.left() - m.right();
    const int beside = width - layout_->spacing() - buttons_->sizeHint().width();
    const int lines = beside > 0 ? Label->LinesAt(beside) : INT_MAX;
    const bool fits = lines <= 1 || (lines <= TBarLabel::MaxLines && 3 * beside >= width);
    const auto direction = fits ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (layout_->direction() != direction) {
        layout_->setDirection(direction);
        // Above the buttons the message takes the width, never more height
        // than its lines.
        layout_->setStretchFactor(Label, fits ? 1 : 0);
    }
}
