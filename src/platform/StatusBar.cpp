#include "platform/StatusBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

TStatusBar::TStatusBar(QWidget *parent) : QStatusBar(parent), row_(new QWidget(this)) {
    setSizeGripEnabled(false);
    auto *layout = new QHBoxLayout(row_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addStretch(1);
    addWidget(row_, 1);
}

void TStatusBar::AddPanel(int width, Qt::Alignment alignment, const QString &text) {
    auto *label = new QLabel(row_);
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setFixedWidth(width);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setText(text);
    // Double-clicks on a panel reach the bar.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = static_cast<QHBoxLayout *>(row_->layout());
    layout->insertWidget(layout->count() - 1, label);
    panels_.push_back(label);
}

QString TStatusBar::PanelText(int index) const { return panels_.at(index)->text(); }

void TStatusBar::SetPanelText(int index, const QString &text) {
    QLabel *label = panels_.at(index);
    if (label->text() != text)
        label->setText(text);
}

int TStatusBar::PanelWidth(int index) const { return panels_.at(index)->width(); }

void TStatusBar::mouseDoubleClickEvent(QMouseEvent *event) {
    QStatusBar::mouseDoubleClickEvent(event);
    if (OnDblClick)
        OnDblClick();
}
