/*
 * Checks the Go to dialog by building it directly on a string table, with no main window. Each
 * test makes its own table and form, shows the form, and sends key events straight to one of its
 * widgets. Return and Escape close it, after which the tests read the dialog result and the field
 * values. The form can be shown again after closing, and the loops over cases rely on that.
 */
#include "lang/UiStrings.h"
#include "codepage/Cp1251.h"
#include "platform/SpinEdit.h"
#include "search/GoToForm.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

void pressKey(QWidget *w, int key) {
    // The event can live on the stack, since sendEvent delivers it before returning and does not
    // take ownership. It carries no text, so it suits keys that act and not keys that type.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}

} // namespace

TEST(TGoForm, LayoutAndStartValues) {
    TUiStrings strings;
    TGoForm form(strings);
    EXPECT_EQ(form.size(), QSize(250, 74));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_EQ(form.LineEdit->geometry(), QRect(72, 8, 81, 22));
    EXPECT_EQ(form.SymbolEdit->geometry(), QRect(72, 40, 81, 22));
    EXPECT_EQ(form.BitBtn1->geometry(), QRect(168, 8, 75, 25));
    EXPECT_EQ(form.BitBtn2->geometry(), QRect(168, 40, 75, 25));
    EXPECT_EQ(form.Label1->pos(), QPoint(8, 11));
    EXPECT_EQ(form.Label2->pos(), QPoint(8, 44));
    EXPECT_EQ(form.Label1->buddy(), form.LineEdit);
    EXPECT_EQ(form.Label2->buddy(), form.SymbolEdit);
    EXPECT_TRUE(form.BitBtn1->isDefault());
    EXPECT_FALSE(form.BitBtn1->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(form.BitBtn2->focusPolicy() & Qt::TabFocus);
    for (TSpinEdit *e : {form.LineEdit, form.SymbolEdit}) {
        EXPECT_EQ(e->value(), 1);
        EXPECT_EQ(e->minValue(), 1);
        EXPECT_EQ(e->maxValue(), 1999999999);
    }
}

TEST(TGoForm, CaptionsComeFromTheStringsAtEveryShow) {
    TUiStrings strings;
    TGoForm form(strings);
    form.show();
    EXPECT_EQ(form.Label1->text(), "Line");
    EXPECT_EQ(form.Label2->text(), "Symbol");
    EXPECT_EQ(form.BitBtn1->text(), "Ok");
    EXPECT_EQ(form.BitBtn2->text(), "Cancel");
    EXPECT_EQ(form.windowTitle(), "Go to position");
    form.reject();

    // The table changes while the form exists but is hidden, so the new captions can only come
    // from the next show. The strings are Windows-1251 bytes, and the labels must hold them
    // converted to Unicode.
    strings.set("line", "\xD1\xF2\xF0\xEE\xEA\xE0");              // Строка
    strings.set("go to position w", "\xCF\xE5\xF0\xE5\xF5\xEE\xE4"); // Переход
    form.show();
    EXPECT_EQ(form.Label1->text(), QString::fromUtf8("Строка"));
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Переход"));
    form.reject();
}

TEST(TGoForm, EnterIsOkAndEscIsCancelWhereverTheFocusIs) {
    TUiStrings strings;
    TGoForm form(strings);
    struct Case {
        QWidget *target;
        int key;
        int result;
    } cases[] = {
        {form.LineEdit, Qt::Key_Escape, QDialog::Rejected},
        {form.SymbolEdit, Qt::Key_Return, QDialog::Accepted},
        {form.LineEdit, Qt::Key_Enter, QDialog::Accepted},
        {form.BitBtn2, Qt::Key_Return, QDialog::Accepted}, // even on Cancel
        {form.BitBtn1, Qt::Key_Escape, QDialog::Rejected},
    };
    for (const Case &c : cases) {
        // -1 is neither Accepted nor Rejected, so a result left by the case before cannot pass for
        // this one.
        form.setResult(-1);
        form.show();
        pressKey(c.target, c.key);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), c.result) << c.target->metaObject()->className() << " key " << c.key;
    }
}

TEST(TGoForm, OtherKeysReachTheFields) {
    TUiStrings strings;
    TGoForm form(strings);
    form.show();
    form.LineEdit->clear();
    // The event is built by hand because the field inserts the event's text, here "7", which
    // pressKey leaves empty.
    QKeyEvent seven(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, "7");
    QCoreApplication::sendEvent(form.LineEdit, &seven);
    EXPECT_EQ(form.LineEdit->text(), "7");
    EXPECT_TRUE(form.isVisible());
    form.reject();
}

TEST(TGoForm, OkBringsTypedValuesIntoRange) {
    TUiStrings strings;
    TGoForm form(strings);
    // The two large numbers go wrong in different ways: 5000000000 does not fit a 32-bit int at
    // all, while 2000000000 fits and is merely above the field's maximum.
    struct Case {
        const char *typed;
        int expected;
    } cases[] = {{"0", 1}, {"-4", 1}, {"", 1}, {"5000000000", 1999999999}, {"2000000000", 1999999999}, {"42", 42}};
    for (const Case &c : cases) {
        // Return closed the form in the round before, so it is shown again for each value.
        form.show();
        form.SymbolEdit->setText(QString::fromLatin1(c.typed));
        pressKey(form.SymbolEdit, Qt::Key_Return);
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(form.SymbolEdit->value(), c.expected) << '"' << c.typed << '"';
    }
}
