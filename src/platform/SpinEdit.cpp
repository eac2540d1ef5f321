/*
 * A line edit that keeps its number only as text and parses it on demand. Buttons and arrow keys
 * go through step and setValue, which limit the result before writing it; typed text passes a
 * character filter and is limited only on leaving the field. Either way a change of the text emits
 * changed.
 */
#include "platform/SpinEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QResizeEvent>
#include <QToolButton>

#include <algorithm>
#include <climits>

namespace {
constexpr int kButtonWidth = 16;
}

int SpinLimit(int value, int minValue, int maxValue) {
    // The lower limit is tested first, which shows when the limits are crossed: with 10 and 5, 3
    // gives 10 but 12 gives 5.
    if (minValue == maxValue)
        return value;
    if (value < minValue)
        return minValue;
    if (value > maxValue)
        return maxValue;
    return value;
}

int SpinTextValue(QStringView text, int minValue) {
    const QStringView s = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    if (i == s.size())
        return minValue;
    // Wider than int, so that "-2147483648" keeps its magnitude until the sign is applied. For
    // "99999999999" growth stops at 9999999999, yet the last character is still checked to be a
    // digit.
    long long magnitude = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return minValue;
        // Stop growing once past the int range; the sign decides the end.
        if (magnitude <= static_cast<long long>(INT_MAX) + 1)
            magnitude = magnitude * 10 + (c - u'0');
    }
    const long long v = negative ? -magnitude : magnitude;
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

TSpinEdit::TSpinEdit(QWidget *parent)
    : QLineEdit(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    for (QToolButton *b : {up_, down_}) {
        // Clicking a button takes no focus from the field, so it does not set off the limiting in
        // focusOutEvent.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        b->setCursor(Qt::ArrowCursor);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    connect(up_, &QToolButton::clicked, this, &TSpinEdit::upClick);
    connect(down_, &QToolButton::clicked, this, &TSpinEdit::downClick);
    connect(this, &QLineEdit::textChanged, this, &TSpinEdit::changed);
    setTextMargins(0, 0, kButtonWidth, 0);
    setText(QStringLiteral("0"));
}

int TSpinEdit::value() const { return SpinTextValue(text(), minValue_); }

void TSpinEdit::setValue(int value) {
    const QString s = QString::number(checkValue(value));
    if (s != text())
        setText(s);
}

void TSpinEdit::applyLimit() {
    const int v = value();
    if (checkValue(v) != v)
        setValue(v);
}

void TSpinEdit::upClick() { step(increment_); }
void TSpinEdit::downClick() { step(-increment_); }

void TSpinEdit::step(int delta) {
    if (isReadOnly())
        return;
    // Added in long long, so that INT_MAX plus 1 is clamped to INT_MAX instead of overflowing;
    // setValue then applies the limits.
    const long long v = static_cast<long long>(value()) + delta;
    setValue(static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)));
}

// Filters characters, not their order: "1-2" can be typed, and SpinTextValue then reads it as the
// minimum.
bool TSpinEdit::isAcceptedText(const QString &typed) const {
    const QString point = locale().decimalPoint();
    for (const QChar c : typed) {
        if (!c.isPrint())
            continue; // control keys pass
        if ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || point.contains(c))
            continue;
        return false;
    }
    return true;
}

void TSpinEdit::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Up) {
        upClick();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Down) {
        downClick();
        event->accept();
        return;
    }
    if (!event->text().isEmpty() && !isAcceptedText(event->text())) {
        event->accept(); // swallowed: not a character a number is made of
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TSpinEdit::focusOutEvent(QFocusEvent *event) {
    // Only leaving for another control counts; switching windows or opening a
    // popup keeps what was typed as it is.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        applyLimit();
    // Called after the limiting, since the base class may emit editingFinished here and its
    // listeners then read the limited value.
    QLineEdit::focusOutEvent(event);
}

void TSpinEdit::resizeEvent(QResizeEvent *event) {
    QLineEdit::resizeEvent(event);
    const int h = height();
    const int x = width() - kButtonWidth;
    // The lower button takes the odd pixel: a height of 25 splits into 12 and 13.
    up_->setGeometry(x, 0, kButtonWidth, h / 2);
    down_->setGeometry(x, h / 2, kButtonWidth, h - h / 2);
}
