#include "platform/StatusBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

#include <algorithm>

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
    sizes_.push_back({width, QString()});
}

void TStatusBar::FitPanel(int index, const QString &widest) {
    sizes_.at(index).widest = widest;
    applyWidth(index);
}

void TStatusBar::applyWidth(int index) {
    QLabel *label = panels_.at(index);
    const Panel &panel = sizes_.at(index);
    int width = panel.width;
    if (!panel.widest.isEmpty()) {
        const int text = label->fontMetrics().horizontalAdvance(panel.widest);
        width = std::max(width, text + 2 * label->frameWidth() + 2 * label->margin() + 6);
    }
    label->setFixedWidth(width);
}

void TStatusBar::changeEvent(QEvent *event) {
    QStatusBar::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        for (int i = 0; i < PanelCount(); ++i)
            applyWidth(i);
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
