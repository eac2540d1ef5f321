// Keys as the user presses them: shortcuts under a Cyrillic layout, a held
// Tab, and Alt keys with the toolbar shown.

#include "support/FormFixture.h"

#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <string>

namespace {

class Keyboard : public FormFixture {
protected:
    // Which command ran; every shortcut command of the table is watched.
    QString ran;

    void watch(std::initializer_list<TAction *> actions) {
        for (TAction *action : actions)
            action->OnExecute = [this, action] { ran = action->objectName(); };
    }

    // A key as the X11 platform reports it: Qt's key, the keysym, the text.
    void nativeKey(int key, Qt::KeyboardModifiers mods, quint32 keysym, const QString &text) {
        QWidget *target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QKeyEvent override(QEvent::ShortcutOverride, key, mods, 0, keysym, 0, text);
        QApplication::sendEvent(target, &override);
        // Claimed or not, the key then arrives as a press.
        QKeyEvent down(QEvent::KeyPress, key, mods, 0, keysym, 0, text);
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, mods, 0, keysym, 0, text);
        QApplication::sendEvent(target, &up);
    }

    // A Tab key event at a given time, with Qt's auto-repeat flag.
    void tab(QEvent::Type type, quint64 time, bool flagged = false) {
        QKeyEvent event(type, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), flagged);
        event.setTimestamp(time);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
    }
};

TEST_F(Keyboard, ShortcutsRunUnderTheRussianLayout) {
    showAndFocus();
    edit().SetText("abc");
    edit().SelectAll();
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        quint32 keysym;
        const char *command;
    } cases[] = {
        {0x0427, Qt::AltModifier, 0x6DE, "FileExit"},                      // Alt+Ч
        {0x0410, Qt::ControlModifier, 0x6C1, "SearchFind"},               // Ctrl+А
        {0x042B, Qt::ControlModifier | Qt::ShiftModifier, 0x6F9, "FileSaveAs"}, // Ctrl+Shift+Ы
        {0x0426, Qt::ControlModifier, 0x6C3, "ViewFont1"},                // Ctrl+Ц
        {0x0412, Qt::ControlModifier, 0x6D7, "ViewFont2"},                // Ctrl+В
        {0x041A, Qt::ControlModifier, 0x6CB, "EditChangeCase"},           // Ctrl+К
        {Qt::Key_unknown, Qt::ControlModifier, 0x6D0, "SearchGoToPosition"}, // Ctrl+п, keysym only
        {0x0415, Qt::ControlModifier | Qt::ShiftModifier, 0x6E5, "EditConvertTranslit"}, // Ctrl+Shift+Е
        {Qt::Key_Pause, Qt::ShiftModifier, 0xFF13, "EditConvertLayout"}, // Shift+Pause, any layout
    };
    watch({form->FileExit, form->SearchFind, form->FileSaveAs, form->ViewFont1, form->ViewFont2,
           form->EditChangeCase, form->SearchGoToPosition, form->EditConvertTranslit, form->EditConvertLayout});
    for (const auto &c : cases) {
        ran.clear();
        nativeKey(c.key, c.mods, c.keysym, QString());
        EXPECT_EQ(ran, c.command) << c.command;
    }
    EXPECT_EQ(edit().Text(), "abc");
}

TEST_F(Keyboard, AltKeyOfACyrillicLetterRunsExitThroughQTest) {
    showAndFocus();
    watch({form->FileExit});
    // Alt+Ч, with the letter's text as X11 gives it.
    QTest::sendKeyEvent(QTest::Click, &edit(), static_cast<Qt::Key>(0x0427), QStringLiteral("ч"), Qt::AltModifier);
    EXPECT_EQ(ran, "FileExit");
    EXPECT_EQ(edit().Text(), "");
}

TEST_F(Keyboard, TypingCyrillicLettersIsUnchanged) {
    showAndFocus();
    watch({form->FileExit, form->EditCut});
    nativeKey(0x0427, Qt::NoModifier, 0x6DE, QStringLiteral("ч"));
    nativeKey(0x0427, Qt::ShiftModifier, 0x6FE, QStringLiteral("Ч"));
    nativeKey(0x0421, Qt::NoModifier, 0x6D3, QStringLiteral("с"));
    EXPECT_EQ(edit().Text(), "\xF7\xD7\xF1");
    EXPECT_TRUE(ran.isEmpty());
}

TEST_F(Keyboard, HeldTabInsertsOneTabHoweverTheRepeatsAreFlagged) {
    showAndFocus();
    struct Event {
        QEvent::Type type;
        quint64 time;
        bool flagged;
    };
    const auto P = QEvent::KeyPress;
    const auto R = QEvent::KeyRelease;
    const struct {
        const char *name;
        std::vector<Event> events;
        const char *text;
    } cases[] = {
        {"tap", {{P, 100, false}, {R, 180, false}}, "\t"},
        {"two taps", {{P, 100, false}, {R, 180, false}, {P, 300, false}, {R, 390, false}}, "\t\t"},
        // Repeats Qt recognised: flagged releases never reach the editor.
        {"held, flagged",
         {{P, 100, false}, {R, 600, true}, {P, 600, true}, {R, 640, true}, {P, 640, true}, {R, 700, false}},
         "\t"},
        // Repeats Qt missed: release and press of one repeat share a time.
        {"held, unflagged",
         {{P, 100, false}, {R, 600, false}, {P, 600, false}, {R, 640, false}, {P, 640, false}, {R, 680, false},
          {P, 680, false}, {R, 700, false}},
         "\t"},
        {"held, then tapped",
         {{P, 100, false}, {R, 600, false}, {P, 600, false}, {R, 650, false}, {P, 900, false}, {R, 950, false}},
         "\t\t"},
    };
    for (const auto &c : cases) {
        edit().SetText("");
        for (const Event &e : c.events)
            tab(e.type, e.time, e.flagged);
        EXPECT_EQ(edit().Text(), c.text) << c.name;
        EXPECT_TRUE(edit().hasFocus()) << c.name;
    }
}

TEST_F(Keyboard, TabsTypedThroughQTestEachInsertOne) {
    showAndFocus();
    QTest::keyClick(&edit(), Qt::Key_Tab);
    QTest::keyClick(&edit(), Qt::Key_A);
    QTest::keyClick(&edit(), Qt::Key_Tab);
    QTest::keyClick(&edit(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(edit().Text(), "\ta\t\t");
}

TEST_F(Keyboard, ToolbarButtonsTakeNoAltKeys) {
    showAndFocus();
    if (!form->ViewButtons->Checked())
        form->ViewButtons->Execute();
    ASSERT_TRUE(form->ToolBar1->isVisible());
    for (QAction *action : form->ToolBar1->actions()) {
        if (auto *button = qobject_cast<QToolButton *>(form->ToolBar1->widgetForAction(action)))
            EXPECT_TRUE(button->shortcut().isEmpty()) << action->objectName().toStdString();
    }
    // Alt+U and Alt+N are no commands: nothing is undone, no document made.
    QTest::keyClicks(&edit(), QStringLiteral("ab"));
    ASSERT_EQ(edit().Text(), "ab");
    watch({form->FileNew, form->EditUndo});
    QTest::keyClick(&edit(), Qt::Key_U, Qt::AltModifier);
    QTest::keyClick(&edit(), Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(ran.isEmpty()) << ran.toStdString();
    EXPECT_EQ(edit().Text().substr(0, 2), "ab"); // not undone
    // A literal ampersand in a caption stays one.
    form->FileSave->SetCaption(QStringLiteral("Save && &keep"));
    EXPECT_EQ(form->FileSave->qaction()->iconText(), "Save && keep");
}

} // namespace
