/*
 * Checks the limiting rule of the number field at two levels: as plain functions over tables of
 * values, and through a live TSpinEdit driven by made-up key, focus and button events. The helpers
 * send their events straight to the widget, so no window has to be shown or hold the focus. The
 * widget tests follow one path: text may be typed or set freely, reading turns it into a number,
 * and the limits apply when a value is set, a step is made or the field is left.
 */
#include "platform/SpinEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QToolButton>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <climits>

namespace {

// The key code is 0, so only the text carried by each press can have an effect.
void typeText(QWidget *w, const QString &text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
    }
}

// The event carries no text, so the key can act only by its code.
void pressKey(QWidget *w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}

// The reason decides what happens: tabbing away limits the typed text, switching windows does not.
void leave(QWidget *w, Qt::FocusReason reason = Qt::TabFocusReason) {
    QFocusEvent out(QEvent::FocusOut, reason);
    QCoreApplication::sendEvent(w, &out);
}

} // namespace

// The order of the comparisons matters: equal limits first, then the minimum, then the maximum,
// and the first that applies settles it. So -3 in 0..-5 becomes 0 and stays there, although a
// second pass would turn that 0 into -5.
TEST(SpinLimit, Table) {
    struct Case {
        int value, min, max, expected;
    } cases[] = {
        {5, 1, 10, 5},
        {0, 1, 10, 1},
        {11, 1, 10, 10},
        {INT_MIN, 1, 10, 1},
        {INT_MAX, 1, 10, 10},
        // Equal limits let everything through.
        {-7, 0, 0, -7},
        {999, 0, 0, 999},
        {3, 5, 5, 3},
        // A maximum below the minimum: below the minimum wins first, anything
        // from the minimum up becomes the (negative) maximum.
        {3, 0, -5, -5},
        {0, 0, -5, -5},
        {-3, 0, -5, 0},
        {-10, 0, -5, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SpinLimit(c.value, c.min, c.max), c.expected)
            << c.value << " in " << c.min << ".." << c.max;
}

// The second argument is the answer for text that is no number; -100 is not the value of any
// readable row. Whole numbers too large for an int stop at its nearer end instead of falling back.
TEST(SpinTextValue, Table) {
    struct Case {
        const char *text;
        int expected;
    } cases[] = {
        {"42", 42}, {"-12", -12}, {"+8", 8}, {" 7 ", 7}, {"007", 7},
        {"", -100}, {"-", -100}, {"+", -100}, {"12a", -100}, {"1.5", -100}, {"--1", -100},
        {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}, {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SpinTextValue(QString::fromLatin1(c.text), -100), c.expected) << '"' << c.text << '"';
}

TEST(TSpinEdit, SetValueLimitsAndSignalsOnlyRealChanges) {
    TSpinEdit edit;
    edit.setMinValue(1);
    edit.setMaxValue(10);
    int changes = 0;
    // Connected after the limits are set, so the count covers only what follows.
    QObject::connect(&edit, &TSpinEdit::changed, [&changes] { ++changes; });
    edit.setValue(50);
    EXPECT_EQ(edit.text(), "10");
    EXPECT_EQ(changes, 1);
    edit.setValue(10); // same text: not written again
    EXPECT_EQ(changes, 1);
    edit.setValue(-4);
    EXPECT_EQ(edit.text(), "1");
    EXPECT_EQ(changes, 2);
    // Changing the limits leaves the present value alone.
    edit.setMinValue(5);
    edit.setMaxValue(8);
    EXPECT_EQ(edit.value(), 1);
    EXPECT_EQ(changes, 2);
}

TEST(TSpinEdit, TextThatIsNotANumberReadsAsMinimum) {
    TSpinEdit edit;
    edit.setMinValue(3);
    edit.setMaxValue(9);
    edit.setText("");
    EXPECT_EQ(edit.value(), 3);
    edit.setText("-");
    EXPECT_EQ(edit.value(), 3);
    // Reading does not limit.
    edit.setText("20");
    EXPECT_EQ(edit.value(), 20);
}

TEST(TSpinEdit, TypedTextIsLimitedOnlyOnLeaving) {
    TSpinEdit edit;
    edit.setMinValue(1);
    edit.setMaxValue(10);
    edit.setValue(1);
    // Cleared before the counter is connected, so that only the two typed characters are counted.
    edit.clear();
    int changes = 0;
    QObject::connect(&edit, &TSpinEdit::changed, [&changes] { ++changes; });
    typeText(&edit, "50");
    EXPECT_EQ(edit.text(), "50");
    EXPECT_EQ(changes, 2); // every typed change
    // Switching to another window keeps the typed text.
    leave(&edit, Qt::ActiveWindowFocusReason);
    EXPECT_EQ(edit.text(), "50");
    leave(&edit);
    EXPECT_EQ(edit.text(), "10");
    // An empty field stays empty when left: it reads as the minimum already.
    edit.clear();
    leave(&edit);
    EXPECT_EQ(edit.text(), "");
}

TEST(TSpinEdit, AcceptsOnlyNumberCharacters) {
    TSpinEdit edit;
    edit.clear();
    // The filter looks at single characters, not at the whole: "12-+" gets through although it is
    // not a number.
    typeText(&edit, "1x2a-+");
    EXPECT_EQ(edit.text(), "12-+");
}

TEST(TSpinEdit, ButtonsAndArrowKeysStepUnderTheRule) {
    TSpinEdit edit;
    edit.setMinValue(1);
    edit.setMaxValue(10);
    edit.setValue(9);
    edit.upButton()->click();
    EXPECT_EQ(edit.value(), 10);
    edit.upButton()->click();
    EXPECT_EQ(edit.value(), 10);
    pressKey(&edit, Qt::Key_Down);
    EXPECT_EQ(edit.value(), 9);
    pressKey(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.value(), 10);
    edit.setValue(1);
    edit.downButton()->click();
    EXPECT_EQ(edit.value(), 1);
    // Stepping from a typed value outside the range lands inside it.
    edit.setText("40");
    // The step comes first, 40 to 39, and the limit second, 39 to 10; limiting first would have
    // ended at 9.
    edit.downButton()->click();
    EXPECT_EQ(edit.value(), 10);
}

TEST(TSpinEdit, EqualLimitsLetStepsThrough) {
    TSpinEdit edit; // 0..0, as the page-setup fields start
    EXPECT_EQ(edit.text(), "0");
    edit.upButton()->click();
    edit.upButton()->click();
    EXPECT_EQ(edit.value(), 2);
    edit.setValue(-30);
    EXPECT_EQ(edit.value(), -30);
}

TEST(TSpinEdit, NegativeMaximumTakesNonNegativeValues) {
    TSpinEdit edit;
    edit.setMinValue(0);
    edit.setMaxValue(-5);
    edit.setValue(12);
    // 12 is not below the minimum 0 but is above the maximum, so it becomes -5; the same happens
    // to 0 on leaving.
    EXPECT_EQ(edit.value(), -5);
    edit.setText("0");
    leave(&edit);
    EXPECT_EQ(edit.text(), "-5");
}

TEST(TSpinEdit, StepDoesNotOverflow) {
    TSpinEdit edit;
    edit.setMinValue(INT_MAX); // equal limits: no clamp to rescue an overflow
    edit.setMaxValue(INT_MAX);
    edit.setValue(INT_MAX);
    // Adding 1 to INT_MAX would be undefined for an int, so the step itself has to stop there.
    edit.upButton()->click();
    EXPECT_EQ(edit.value(), INT_MAX);
}
