/*
 * Drives the Change Case dialog with made-up key and mouse events and checks its layout, captions,
 * chosen transform and result. Events go straight to a child found by name and are handled before
 * the helper returns, so only the modal test needs an event loop. The dialog takes its captions
 * from a string table that a test can alter between shows. One dialog is shown many times in a
 * test, so it has to be hidden before the next show, and its result reset where that is checked;
 * the chosen option carries over.
 */
#include "convert/CaseForm.h"
#include "lang/UiStrings.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>

namespace {

class CFormTest : public ::testing::Test {
protected:
    // A missing child is reported by name and then returned as null, since a gtest ASSERT can't be
    // used in a function that returns a value.
    template <class T> T *child(const char *name) {
        T *w = form.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QRadioButton *option(const char *name) { return child<QRadioButton>(name); }
    QPushButton *button(const char *name) { return child<QPushButton>(name); }

    static void key(QWidget *target, int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, k, mods);
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, k, mods);
        QCoreApplication::sendEvent(target, &release);
    }

    static void mouse(QWidget *target, QEvent::Type type, QPoint at) {
        const QPointF global = target->mapToGlobal(QPointF(at));
        // Qt reports the buttons held after the event: the left one after a press or a
        // double-click, none after a release.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent ev(type, QPointF(at), global, Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &ev);
    }

    // What the system sends for a double-click: press, release, double-click,
    // release.
    static void doubleClick(QWidget *target, QPoint at) {
        mouse(target, QEvent::MouseButtonPress, at);
        mouse(target, QEvent::MouseButtonRelease, at);
        mouse(target, QEvent::MouseButtonDblClick, at);
        mouse(target, QEvent::MouseButtonRelease, at);
    }

    static void click(QWidget *target) {
        // Aims near the left edge, at the indicator, because a plain radio button answers only on
        // its indicator and text. The middle of an option 161 wide is x = 80, which can lie beyond
        // a short caption.
        const QPoint at(8, target->height() / 2);
        mouse(target, QEvent::MouseButtonPress, at);
        mouse(target, QEvent::MouseButtonRelease, at);
    }

    // Must stay declared before form, which is built from it and reads it again at later shows.
    // Members are destroyed in reverse order, so the table also outlives the dialog.
    TUiStrings strings;
    TCForm form{strings};
};

} // namespace

TEST_F(CFormTest, LayoutAsDesigned) {
    form.show();
    EXPECT_EQ(form.size(), QSize(178, 152));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    const struct {
        const char *name;
        QRect geometry;
    } places[] = {
        {"RB3", {8, 8, 161, 17}},     {"RB2", {8, 32, 161, 17}},     {"RB4", {8, 56, 161, 17}},
        {"RB5", {8, 80, 161, 17}},    {"BitBtn1", {8, 120, 75, 25}}, {"BitBtn2", {96, 120, 75, 25}},
    };
    for (const auto &p : places)
        EXPECT_EQ(child<QWidget>(p.name)->geometry(), p.geometry) << p.name;
    const QWidget *bevel = child<QWidget>("Bevel1");
    EXPECT_EQ(bevel->pos(), QPoint(8, 104));
    // Only the place and width of the line are fixed; its height is left open.
    EXPECT_EQ(bevel->width(), 161);

    EXPECT_TRUE(option("RB3")->isChecked());
    EXPECT_EQ(form.Choice(), CaseKind::Upper);
    EXPECT_TRUE(button("BitBtn1")->isDefault());
    // Tests just the Tab bit: the buttons must be skipped by Tab, but may still take the focus in
    // another way.
    for (const char *name : {"BitBtn1", "BitBtn2"})
        EXPECT_FALSE(button(name)->focusPolicy() & Qt::TabFocus) << name;
    form.reject();
}

TEST_F(CFormTest, EachOptionStandsForItsTransform) {
    const struct {
        const char *name;
        // RB3 comes last because it is checked when the dialog opens. Clicked first, it would pass
        // even if clicks did nothing; after RB5 the click has to change the choice.
        CaseKind kind;
    } options[] = {{"RB2", CaseKind::Lower}, {"RB4", CaseKind::Title},
                   {"RB5", CaseKind::Toggle}, {"RB3", CaseKind::Upper}};
    form.show();
    for (const auto &o : options) {
        click(option(o.name));
        EXPECT_TRUE(option(o.name)->isChecked()) << o.name;
        EXPECT_EQ(form.Choice(), o.kind) << o.name;
    }
    form.reject();
}

TEST_F(CFormTest, CaptionsComeFromTheStringsAtEveryShow) {
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Change Case"));
    EXPECT_EQ(button("BitBtn1")->text(), QStringLiteral("Ok"));
    EXPECT_EQ(button("BitBtn2")->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(option("RB5")->text(), QStringLiteral("tO&GGLE cASE"));
    // The dialog must be hidden here, as show() on a visible window does nothing and the new texts
    // would not be fetched.
    form.reject();

    // A language chosen while the dialog is hidden; texts are Windows-1251.
    strings.set("uppercase", "\xC2\xC5\xD0\xD5\xCD\xC8\xC9 &\xD0\xC5\xC3\xC8\xD1\xD2\xD0");
    strings.set("lowercase", "&lower");
    strings.set("titlecase", "&Title");
    strings.set("togglecase", "T&oggle");
    strings.set("ok", "&\xC4\xE0");
    // Text that looks like markup has to appear on the button letter for letter.
    strings.set("cancel", "<b>No</b>");
    // In a window title the & is an ordinary character, while in the captions of options and
    // buttons it marks the shortcut letter.
    strings.set("change case w", "\xD0\xE5\xE3\xE8\xF1\xF2\xF0 & case");
    form.show();
    EXPECT_EQ(option("RB3")->text(), QString::fromUtf8("ВЕРХНИЙ &РЕГИСТР"));
    EXPECT_EQ(option("RB2")->text(), QStringLiteral("&lower"));
    EXPECT_EQ(option("RB4")->text(), QStringLiteral("&Title"));
    EXPECT_EQ(option("RB5")->text(), QStringLiteral("T&oggle"));
    EXPECT_EQ(button("BitBtn1")->text(), QString::fromUtf8("&Да"));
    EXPECT_EQ(button("BitBtn2")->text(), QStringLiteral("<b>No</b>"));
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Регистр & case"));
    form.reject();
}

TEST_F(CFormTest, EscCancelsAndEnterAcceptsWhereverTheFocusIs) {
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        int result;
    } keys[] = {{Qt::Key_Escape, Qt::NoModifier, QDialog::Rejected},
                {Qt::Key_Escape, Qt::ShiftModifier, QDialog::Rejected},
                {Qt::Key_Return, Qt::NoModifier, QDialog::Accepted},
                {Qt::Key_Return, Qt::ShiftModifier, QDialog::Accepted},
                {Qt::Key_Enter, Qt::KeypadModifier, QDialog::Accepted}};
    QList<QWidget *> targets = {&form};
    // With the form itself this makes 7 targets and 5 keys, so 35 shows. Enter must accept even
    // when it is sent to BitBtn2, the Cancel button, where a push button would usually take it as
    // its own click.
    for (const char *name : {"RB3", "RB2", "RB4", "RB5", "BitBtn1", "BitBtn2"})
        targets.append(child<QWidget>(name));
    for (QWidget *target : targets) {
        for (const auto &k : keys) {
            form.show();
            // Neither Rejected (0) nor Accepted (1), so the result checked below must come from
            // this key and not from the round before.
            form.setResult(-1);
            key(target, k.key, k.mods);
            const std::string what = target->objectName().toStdString() + " key " + std::to_string(k.key)
                                     + " modifiers " + std::to_string(k.mods.toInt());
            EXPECT_EQ(form.result(), k.result) << what;
            EXPECT_FALSE(form.isVisible()) << what;
        }
    }
}

TEST_F(CFormTest, ModalRunEndsWithEnterAndEsc) {
    const auto sendToFocus = [this](int k) {
        // exec() blocks until the dialog closes, so the key is scheduled first; the zero timer
        // fires once the loop inside exec() runs. k is captured by value because sendToFocus has
        // returned by then.
        QTimer::singleShot(0, &form, [this, k] {
            // focusWidget() is null when no child has the focus; the key then goes to the dialog.
            QWidget *target = form.focusWidget() ? form.focusWidget() : &form;
            key(target, k);
        });
    };
    sendToFocus(Qt::Key_Return);
    EXPECT_EQ(form.exec(), QDialog::Accepted);
    sendToFocus(Qt::Key_Escape);
    EXPECT_EQ(form.exec(), QDialog::Rejected);
}

TEST_F(CFormTest, OtherKeysReachTheOptions) {
    form.show();
    // Space checks RB4 in the usual way. The plain letter and Alt+Enter after it must neither
    // close the dialog nor move the choice.
    key(option("RB4"), Qt::Key_Space);
    key(option("RB4"), Qt::Key_A);
    key(option("RB4"), Qt::Key_Return, Qt::AltModifier);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.Choice(), CaseKind::Title);
    form.reject();
}

TEST_F(CFormTest, DoubleClickOnAnOptionChoosesItAndAccepts) {
    const struct {
        const char *name;
        // Points inside an option of 161 by 17: x = 155 is close to its right end and y = 3 close
        // to its top, so the whole rectangle has to answer, not only the indicator and the text.
        QPoint at;
        CaseKind kind;
    } clicks[] = {
        {"RB5", {6, 8}, CaseKind::Toggle},    // on the indicator
        {"RB2", {40, 8}, CaseKind::Lower},    // on the text
        {"RB4", {155, 8}, CaseKind::Title},   // beside the text
        {"RB3", {100, 3}, CaseKind::Upper},
    };
    for (const auto &c : clicks) {
        form.show();
        form.setResult(-1);
        // The final release still reaches the option after the dialog has been accepted, and must
        // not disturb the result or the choice.
        doubleClick(option(c.name), c.at);
        EXPECT_EQ(form.result(), QDialog::Accepted) << c.name;
        EXPECT_FALSE(form.isVisible()) << c.name;
        EXPECT_EQ(form.Choice(), c.kind) << c.name;
    }
}

TEST_F(CFormTest, ChoiceIsKeptBetweenShows) {
    form.show();
    click(option("RB4"));
    key(&form, Qt::Key_Return);
    form.show();
    EXPECT_TRUE(option("RB4")->isChecked());
    EXPECT_EQ(form.Choice(), CaseKind::Title);

    // Left as the user left it, also when the dialog was cancelled.
    click(option("RB2"));
    // Esc gives up the change of case, not the selection: RB2 stays checked, so the next show
    // starts with Lower instead of going back to Title.
    key(&form, Qt::Key_Escape);
    form.show();
    EXPECT_EQ(form.Choice(), CaseKind::Lower);
    form.reject();
}
