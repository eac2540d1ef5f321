/*
 * Lays out a row of sunken labels inside a QStatusBar and keeps their widths matched to the font.
 * AddPanel appends to panels_ and sizes_ together, so one index serves both. FitPanel stores the
 * texts a panel must hold, and applyWidth turns them into a fixed width, again at a font or style
 * change. A left press is located with PanelAt and handed to OnPanelClick when one is set.
 */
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
    // The panels never hold the window wider than its user makes it: those
    // that do not fit are cut at the right edge.
    row_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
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
    // The constructor's stretch must stay last to keep the panels packed at the left, so a new one
    // goes just before it: with two panels the count is 3 and the third lands at index 2.
    layout->insertWidget(layout->count() - 1, label);
    panels_.push_back(label);
    sizes_.push_back({width, QStringList()});
}

void TStatusBar::FitPanel(int index, const QString &widest) { FitPanel(index, QStringList{widest}); }

void TStatusBar::FitPanel(int index, const QStringList &texts) {
    // Told again what it already fits (the page names at every page change):
    // its width stands, and is measured anew only when the font changes.
    if (sizes_.at(index).texts == texts)
        return;
    sizes_.at(index).texts = texts;
    applyWidth(index);
}

void TStatusBar::applyWidth(int index) {
    QLabel *label = panels_.at(index);
    const Panel &panel = sizes_.at(index);
    // The width given to AddPanel is the floor. With 50 given, a frame 1 pixel wide, no margin and
    // a text 80 pixels long, the label becomes 80 + 2 + 0 + 6 = 88 pixels wide.
    int width = panel.width;
    for (const QString &text : panel.texts)
        if (!text.isEmpty())
            width = std::max(width, label->fontMetrics().horizontalAdvance(text) + 2 * label->frameWidth() +
                                        2 * label->margin() + 6);
    label->setFixedWidth(width);
}

void TStatusBar::changeEvent(QEvent *event) {
    QStatusBar::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        for (int i = 0; i < PanelCount(); ++i)
            applyWidth(i);
}

// An index with no panel throws std::out_of_range from at(), here and in the setters.
QString TStatusBar::PanelText(int index) const { return panels_.at(index)->text(); }

void TStatusBar::SetPanelText(int index, const QString &text) {
    QLabel *label = panels_.at(index);
    if (label->text() != text)
        label->setText(text);
}

void TStatusBar::SetPanelShown(int index, bool on) { panels_.at(index)->setVisible(on); }

int TStatusBar::PanelWidth(int index) const { return panels_.at(index)->width(); }

int TStatusBar::PanelAt(QPoint pos) const {
    for (int i = 0; i < PanelCount(); ++i) {
        const QLabel *panel = panels_[std::size_t(i)];
        // A hidden panel is passed over, since its old geometry may still cover the point.
        if (panel->isVisible() && panel->rect().contains(panel->mapFrom(this, pos)))
            return i;
    }
    return -1;
}

void TStatusBar::mousePressEvent(QMouseEvent *event) {
    QStatusBar::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !OnPanelClick)
        return;
    const int index = PanelAt(event->position().toPoint());
    if (index >= 0)
        OnPanelClick(index, event->globalPosition().toPoint());
}

void TStatusBar::mouseDoubleClickEvent(QMouseEvent *event) {
    QStatusBar::mouseDoubleClickEvent(event);
    if (OnDblClick)
        OnDblClick();
}
