/*
 * Drives the commands of the main form by executing them and by sending key, wheel and mouse
 * events, then checks the editor, the clipboard, the fonts, the menus and the bars. Enabled states
 * and hints are read after ActionList->UpdateAll(), which brings them up to date. Where a command
 * opens a dialog, the test queues an answer in dialogs before executing it, and can then look at
 * the font and colour the dialog was asked to start from. One test builds a second window with
 * real dialogs instead of the queued answers.
 */
#include "support/FormFixture.h"

#include "platform/StatusBar.h"

#include <QAction>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

namespace {

using CommandSet = FormFixture;

// Object names of a menu's items in order; "-" for a separator, "Name>" for
// a submenu followed by its items and "<".
QStringList itemsOf(const QMenu *menu) {
    // Walks the menu depth first, so the brackets nest: a submenu that ends another submenu gives
    // "< <", and an empty one is "FileRecent> <". A submenu goes by the name of its QMenu, not of
    // the action that opens it.
    QStringList out;
    for (QAction *a : menu->actions()) {
        if (a->isSeparator())
            out << QStringLiteral("-");
        else if (a->menu()) {
            out << a->menu()->objectName() + QLatin1Char('>');
            out += itemsOf(a->menu());
            out << QStringLiteral("<");
        } else
            out << a->objectName();
    }
    return out;
}

TEST_F(CommandSet, MenusHoldTheirCommandsInOrder) {
    // One string for each top menu, in the order of the titles below. Names are compared as one
    // line joined by single spaces, so a piece that goes on in the next literal ends in a space.
    // The two "<" after "utf-8" close FileNewTextPage and then FileSaveIn, which holds it.
    const QString expected[] = {
        "FileNew FileNewWindow FileOpen FileReadAs> windows-1251 cp866 koi8-r utf-8 iso-8859-5 mac-cyrillic ibm855 < FileSave "
        "FileSaveAs FileSaveIn> windows-1251 cp866 koi8-r utf-8 utf-8-bom iso-8859-5 mac-cyrillic ibm855 utf-16le utf-16be - "
        "FileNewTextPage> windows-1251 utf-8 < < - "
        "FilePrint FilePrintPreview FilePageSetup - FileRecent> < - FileExit",
        "EditUndo EditRedo - EditCut EditCopy EditPaste - EditChangeCase Convert1> EditConvertToWin EditConvertToDos - "
        "EditConvert8ToWin EditConvertTo8 - EditConvertUtf8ToWin EditConvertToUtf8 - EditConvertDetect "
        "EditConvertRepair - EditConvertLayout EditConvertTranslit < - EditSelectAll",
        "ViewButtons ViewStatusBar - ViewFont1 ViewFont2 - ViewChangeFont1 ViewChangeFont2 - ViewZoomIn ViewZoomOut ViewZoomNormal - ViewWordWrap "
        "ViewLineNumbers ViewCurrentLine ViewShowBlanks ViewURL "
        "ViewRecognisePages - ViewLanguage - ViewSpelling",
        "SearchFind SearchNext SearchPrevious SearchReplace - SearchGoToPosition",
        "HelpAbout",
    };
    const QList<QAction *> top = form->menuBar()->actions();
    // Another count ends the test here, as the loop below takes the menus by index and would run
    // past a shorter list.
    ASSERT_EQ(top.size(), 5);
    const char *titles[] = {"&File", "&Edit", "&View", "&Search", "&Help"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(top[i]->text(), QString::fromLatin1(titles[i]));
        EXPECT_EQ(itemsOf(top[i]->menu()).join(' '), expected[i]);
    }
    // The spelling items go first, shown only over a misspelt word.
    EXPECT_EQ(itemsOf(form->PopupMenu).join(' '),
              "SpellAddWord SpellIgnoreWord - EditUndo EditRedo - EditCopy EditCut EditPaste - EditChangeCase Convert2> EditConvertToWin EditConvertToDos "
              "- EditConvertUtf8ToWin EditConvertToUtf8 - EditConvertDetect EditConvertRepair - EditConvertLayout "
              "EditConvertTranslit < - EditSelectAll");
    // The two submenus are not copies of each other: the popup's has no mnemonic in its title and
    // lacks EditConvert8ToWin and EditConvertTo8.
    EXPECT_EQ(form->Convert1->title(), "C&onvert");
    EXPECT_EQ(form->Convert2->title(), "Convert");

    QStringList bar;
    for (QAction *a : form->ToolBar1->actions())
        bar << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    EXPECT_EQ(bar.join(' '), "FileNew FileOpen FileSave FilePrint - EditCut EditCopy EditPaste - EditUndo - "
                             "SearchFind - ViewFont1 ViewFont2");
}

TEST_F(CommandSet, MenuItemsShowCaptionAndShortcut) {
    // Qt sets what follows the tab in the menu's shortcut column, so the keys can be shown without
    // being given to the action. A command shown without keys, such as Buttons, has no tab either.
    EXPECT_EQ(form->SearchReplace->qaction()->text(), "&Replace...\tCtrl+R, Ctrl+H");
    EXPECT_EQ(form->EditChangeCase->qaction()->text(), "Change Ca&se...\tCtrl+R");
    EXPECT_EQ(form->FileSaveAs->qaction()->text(), "Save &As...\tCtrl+Shift+S");
    EXPECT_EQ(form->ViewButtons->qaction()->text(), "Buttons");
    EXPECT_EQ(form->EditConvertLayout->qaction()->text(), "Switch &keyboard layout\tShift+Pause");
    EXPECT_EQ(form->EditConvertTranslit->qaction()->text(), "&Transliterate\tCtrl+Shift+T");
    // Qt is never given a shortcut, so it never sees Ctrl+R twice.
    for (TAction *a : form->ActionList->actions())
        EXPECT_TRUE(a->qaction()->shortcut().isEmpty()) << a->name().toStdString();
    // This counts the whole list, so adding or removing a command means changing the number too.
    EXPECT_EQ(form->ActionList->actions().size(), 51u);
}

TEST_F(CommandSet, UpdatePassSetsEnabledStates) {
    showAndFocus();
    edit().SetText("hello");
    edit().ClearUndo();
    edit().SetSelStart(1);
    QApplication::clipboard()->clear();
    QCoreApplication::processEvents();
    form->ActionList->UpdateAll();
    EXPECT_FALSE(form->EditCopy->Enabled());
    EXPECT_FALSE(form->EditCut->Enabled());
    EXPECT_FALSE(form->EditChangeCase->Enabled());
    EXPECT_FALSE(form->EditPaste->Enabled());
    EXPECT_FALSE(form->EditUndo->Enabled());
    EXPECT_TRUE(form->EditSelectAll->Enabled());

    // Three characters from position 1 of "hello" are "ell": the copy puts them on the clipboard,
    // and the cut leaves "ho".
    edit().SetSelLength(3);
    form->ActionList->UpdateAll();
    EXPECT_TRUE(form->EditCopy->Enabled());
    EXPECT_TRUE(form->EditCut->Enabled());
    EXPECT_TRUE(form->EditChangeCase->Enabled());

    // Copy with an empty clipboard puts the text there; Paste follows.
    form->EditCopy->Execute();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::clipboard()->text(), "ell");
    form->ActionList->UpdateAll();
    EXPECT_TRUE(form->EditPaste->Enabled());

    form->EditCut->Execute();
    EXPECT_EQ(edit().Text(), "ho");
    form->ActionList->UpdateAll();
    EXPECT_TRUE(form->EditUndo->Enabled());
}

TEST_F(CommandSet, HintsFollowCaptionsWithoutTheirFirstAmpersand) {
    form->ActionList->UpdateAll();
    EXPECT_EQ(form->EditUndo->Hint(), "Undo");
    EXPECT_EQ(form->ViewFont1->Hint(), "Font 1");
    EXPECT_EQ(form->EditChangeCase->Hint(), ""); // not one of the hinted commands

    // The first ampersand marks the mnemonic and is dropped; the pair after it stays as it is. Qt
    // shows a tooltip that looks like rich text as rich text, so an unescaped <b> would turn the
    // word bold; hence the &lt; looked for below.
    form->FileSave->SetCaption(QStringLiteral("Sa&ve && <b>keep</b>"));
    form->ActionList->UpdateAll();
    EXPECT_EQ(form->FileSave->Hint(), "Save && <b>keep</b>");
    // The tooltip shows the text as it stands, never as markup.
    const QString tip = form->FileSave->qaction()->toolTip();
    EXPECT_TRUE(tip.contains("&lt;b&gt;keep")) << tip.toStdString();
    EXPECT_TRUE(form->FileSave->qaction()->statusTip().isEmpty());
}

TEST_F(CommandSet, CtrlRGoesToChangeCaseAndSwallowedWhenDisabled) {
    showAndFocus();
    ASSERT_TRUE(edit().hasFocus());
    // Replace shows Ctrl+R as well, but Change Case gets the key. The test selects nothing, a
    // state in which an update disables Change Case, and still the key is not passed on to
    // Replace.
    EXPECT_EQ(form->FindShortcutTarget(QKeySequence("Ctrl+R")), form->EditChangeCase);
    form->RichEdit->clearFocus();
    EXPECT_EQ(form->FindShortcutTarget(QKeySequence("Ctrl+R")), form->EditChangeCase);
    EXPECT_EQ(form->FindShortcutTarget(QKeySequence("F3")), form->SearchNext);
    EXPECT_EQ(form->FindShortcutTarget(QKeySequence("Ctrl+Q")), nullptr);
}

TEST_F(CommandSet, CopyAndCutKeysWithoutSelectionDoNothing) {
    showAndFocus();
    edit().SetText("abc");
    edit().SetSelStart(1);
    // A known text is put on the clipboard so that a copy of nothing, which emptied or replaced
    // it, would be noticed.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QCoreApplication::processEvents();
    // The control characters are the text that a real Ctrl press carries (C is 43 hex, Ctrl+C is
    // 03), so an editor that typed the event's text would change "abc".
    press(Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
    press(Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18"));
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    EXPECT_EQ(edit().Text(), "abc");

    // With a selection the same keys work through the commands.
    edit().SetSelLength(1);
    // The selection is the "b" at position 1; the cut leaves "ac", and pasting at the same place
    // gives "abc" back.
    press(Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18"));
    EXPECT_EQ(edit().Text(), "ac");
    EXPECT_EQ(QApplication::clipboard()->text(), "b");
    press(Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    EXPECT_EQ(edit().Text(), "abc");
}

TEST_F(CommandSet, UndoAndSelectAllActOnlyWithTheEditorFocused) {
    showAndFocus();
    edit().SetText("abc");
    edit().ClearUndo();
    edit().SetSelStart(3);
    // The letter typed after ClearUndo is the one step there is to undo. Ctrl+A in between only
    // selects, so Alt+Backspace takes back the d and leaves "abc".
    press(Qt::Key_D, Qt::NoModifier, QStringLiteral("d"));
    ASSERT_EQ(edit().Text(), "abcd");
    press(Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    EXPECT_EQ(edit().SelLength(), 4);
    press(Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(edit().Text(), "abc");

    // The selection is emptied first, so a length of 0 at the end shows that the command did
    // nothing. It is executed directly, without a key, so the rule about focus must hold in the
    // command itself and not just in the key handling.
    edit().SetSelStart(0);
    form->setFocus();
    edit().clearFocus();
    form->EditSelectAll->Execute();
    EXPECT_EQ(edit().SelLength(), 0);
}

TEST_F(CommandSet, WheelScrollsTheSystemsNumberOfLinesPerNotch) {
    form->resize(400, 200);
    showAndFocus();
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "line\r\n";
    edit().SetText(text);
    edit().SetSelStart(0);
    // Wheel events go to the widget under the pointer, so the event is sent to the child at (10,
    // 10) with the point mapped into it. One notch is 120 in Qt's angle units; a negative delta
    // scrolls down.
    auto notch = [&](int delta) {
        QWidget *target = edit().childAt(10, 10);
        const QPointF local = target->mapFrom(&edit(), QPointF(10, 10));
        QWheelEvent wheel(local, target->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
    };
    const struct {
        int lines;
        // How many lines one notch down should move the view: with 0 and with -1 it stays where it
        // is.
        int down;
    } cases[] = {{3, 3}, {0, 0}, {-1, 0}};
    for (const auto &c : cases) {
        edit().ScrollLines(10 - edit().FirstVisibleLine());
        form->WheelScrollLines = [&] { return c.lines; };
        notch(-120);
        EXPECT_EQ(edit().FirstVisibleLine(), 10 + c.down) << "lines " << c.lines;
        notch(120);
        EXPECT_EQ(edit().FirstVisibleLine(), 10) << "lines " << c.lines;
        EXPECT_EQ(edit().SelStart(), 0);
    }
}

TEST_F(CommandSet, TabIsInsertedOnReleaseOnce) {
    showAndFocus();
    edit().SetText("ab");
    edit().SetSelStart(1);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QApplication::sendEvent(&edit(), &down);
    EXPECT_EQ(edit().Text(), "ab");
    // A held key comes from Qt as pairs of release and press marked as repeats. The release of
    // such a pair must not count as the key going up, or holding Tab would insert a tab for each
    // pair. Only the last, unmarked release puts one in.
    QKeyEvent repeatDown(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), true);
    QKeyEvent repeatUp(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), true);
    QApplication::sendEvent(&edit(), &repeatUp);
    QApplication::sendEvent(&edit(), &repeatDown);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QApplication::sendEvent(&edit(), &up);
    EXPECT_EQ(edit().Text(), "a\tb");
    EXPECT_TRUE(edit().hasFocus());

    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(edit().Text(), "a\t\tb");
}

TEST_F(CommandSet, ViewSwitchesFlipTheirChecksAndApply) {
    showAndFocus();
    // The starting state is read, not assumed, so the flip is checked whatever the form's defaults
    // are.
    const bool wrap = form->ViewWordWrap->Checked();
    form->ViewWordWrap->Execute();
    EXPECT_EQ(form->ViewWordWrap->Checked(), !wrap);
    EXPECT_EQ(edit().WordWrap(), !wrap);

    const bool bar = form->ViewStatusBar->Checked();
    form->ViewStatusBar->Execute();
    EXPECT_EQ(form->ViewStatusBar->Checked(), !bar);
    EXPECT_EQ(form->StatusBar->isVisible(), !bar);

    const bool buttons = form->ViewButtons->Checked();
    form->ViewButtons->Execute();
    EXPECT_EQ(form->ViewButtons->Checked(), !buttons);
    EXPECT_EQ(form->ToolBar1->isVisible(), !buttons);

    // A click on the menu item flips the check once.
    form->ViewButtons->qaction()->trigger();
    // A checkable QAction flips its own check when triggered, so a command that flipped it once
    // more would end where it began. Execute above turned the check to !buttons, and the click
    // turns it back.
    EXPECT_EQ(form->ViewButtons->Checked(), buttons);
    EXPECT_EQ(form->ViewButtons->qaction()->isChecked(), buttons);
}

TEST_F(CommandSet, FontTwoCollapsesTheSelectionAndShowsItsButtonPressed) {
    showAndFocus();
    if (!form->ViewButtons->Checked())
        form->ViewButtons->Execute();
    edit().SetText("some text");
    edit().SetSelStart(2);
    edit().SetSelLength(4);
    form->DosTextFont->Name = QStringLiteral("DejaVu Sans");
    form->ViewFont2->Execute();
    EXPECT_EQ(edit().SelStart(), 2);
    EXPECT_EQ(edit().SelLength(), 0);
    EXPECT_TRUE(form->ViewFont2->Checked());
    EXPECT_FALSE(form->ViewFont1->Checked());
    EXPECT_EQ(edit().font().family(), "DejaVu Sans");
    // The check has to reach the toolbar's own buttons, not just the actions. The cast gives null
    // if the toolbar has no such button, which the ASSERT catches before the pointers are used.
    auto *font1 = qobject_cast<QToolButton *>(form->ToolBar1->widgetForAction(form->ViewFont1->qaction()));
    auto *font2 = qobject_cast<QToolButton *>(form->ToolBar1->widgetForAction(form->ViewFont2->qaction()));
    ASSERT_TRUE(font1 && font2);
    EXPECT_TRUE(font2->isChecked());
    EXPECT_FALSE(font1->isChecked());
}

TEST_F(CommandSet, ChangeFontTakesTheDialogsAnswerOnlyOnOk) {
    showAndFocus();
    // A copy, not a reference, so that a change to the stored font shows in the comparison.
    const TFont before = *form->WindowsTextFont;
    dialogs.fontAnswers.push_back([](QFont &) { return false; });
    form->ViewChangeFont1->Execute();
    EXPECT_EQ(*form->WindowsTextFont, before);

    dialogs.fontAnswers.push_back([](QFont &f) {
        f = QFont(QStringLiteral("DejaVu Serif"), 14);
        f.setItalic(true);
        return true;
    });
    form->ViewChangeFont1->Execute();
    EXPECT_EQ(form->WindowsTextFont->Name, "DejaVu Serif");
    EXPECT_EQ(form->WindowsTextFont->Size, 14);
    EXPECT_EQ(form->WindowsTextFont->Style, TFont::Italic);
    EXPECT_EQ(edit().font().family(), "DejaVu Serif"); // Font 1 is in use

    // Font 2 changes its object only while Font 1 is shown.
    dialogs.fontAnswers.push_back([](QFont &f) {
        f = QFont(QStringLiteral("DejaVu Sans Mono"), 9);
        return true;
    });
    form->ViewChangeFont2->Execute();
    EXPECT_EQ(form->DosTextFont->Name, "DejaVu Sans Mono");
    EXPECT_EQ(edit().font().family(), "DejaVu Serif");
}

TEST_F(CommandSet, FontDialogsStartFromTheFaceTheEditorShows) {
    showAndFocus();
    // A face this system lacks: the editor shows another one.
    form->WindowsTextFont->Name = QStringLiteral("Courier New Cyr");
    form->WindowsTextFont->Size = 13;
    form->DosTextFont->Name = QStringLiteral("MS Sans Serif");
    form->DosTextFont->Size = 11;
    form->Windowstext1Click();
    // QFont::family() is the name asked for, while QFontInfo tells the face really used in its
    // place.
    const QString shown1 = QFontInfo(edit().font()).family();
    // Both checks are about the machine: were the missing face installed, or the shown one not
    // listed, the rest would prove nothing.
    ASSERT_NE(shown1, "Courier New Cyr");
    ASSERT_TRUE(QFontDatabase::families().contains(shown1));
    dialogs.fontAnswers.push_back([](QFont &) { return false; });
    form->ViewChangeFont1->Execute();
    form->ViewFont2Execute();
    const QString shown2 = QFontInfo(edit().font()).family();
    dialogs.fontAnswers.push_back([](QFont &) { return false; });
    form->ViewChangeFont2->Execute();
    ASSERT_EQ(dialogs.fontRequests.size(), 2u);
    EXPECT_EQ(dialogs.fontRequests[0].family(), shown1);
    EXPECT_EQ(dialogs.fontRequests[0].pointSize(), 13);
    EXPECT_EQ(dialogs.fontRequests[1].family(), shown2);
    EXPECT_EQ(dialogs.fontRequests[1].pointSize(), 11);
    // Cancel leaves the stored names alone.
    EXPECT_EQ(form->WindowsTextFont->Name, "Courier New Cyr");
    EXPECT_EQ(form->DosTextFont->Name, "MS Sans Serif");
}

// OK on what the dialog opened with keeps the stored font as it was, the
// name of a face this system lacks included; a change of one part changes
// that part only. The dialog opens on the style and colour the editor shows.
TEST_F(CommandSet, FontDialogsStoreOnlyWhatTheUserChanged) {
    showAndFocus();
    struct Case {
        const char *what;
        // Plays the user: it may change the font and colour it is handed, and returns true for OK
        // or false for Cancel.
        std::function<bool(QFont &, QColor &)> answer;
        QString name; // empty: the stored one
        int size, style;
        // Red is the lowest byte, so QColor(0x10, 0x20, 0xC0) is stored as 0x00C02010.
        std::int32_t colour;
    };
    // The style case clears the style name before setBold, since a style name set on a QFont takes
    // precedence over its weight and slant. The cancelled case changes both size and colour, to
    // show that neither is kept.
    const Case cases[] = {
        {"nothing", [](QFont &, QColor &) { return true; }, {}, 11, 0, TFont::clWindowText},
        {"the size", [](QFont &f, QColor &) { f.setPointSize(15); return true; }, {}, 15, 0, TFont::clWindowText},
        {"the style", [](QFont &f, QColor &) { f.setStyleName({}); f.setBold(true); return true; }, {}, 11,
         TFont::Bold, TFont::clWindowText},
        {"the face",
         [](QFont &f, QColor &) {
             f = QFont(QStringLiteral("DejaVu Serif"), 11);
             return true;
         },
         QStringLiteral("DejaVu Serif"), 11, 0, TFont::clWindowText},
        {"the colour", [](QFont &, QColor &c) { c = QColor(0x10, 0x20, 0xC0); return true; }, {}, 11, 0,
         0x00C02010},
        {"cancelled", [](QFont &f, QColor &c) { f.setPointSize(30); c = Qt::red; return false; }, {}, 11, 0,
         TFont::clWindowText},
    };
    for (TAction *change : {form->ViewChangeFont1, form->ViewChangeFont2}) {
        const bool first = change == form->ViewChangeFont1;
        TFont &font = first ? *form->WindowsTextFont : *form->DosTextFont;
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(first ? "font 1, " : "font 2, ") + c.what);
            // Names this system lacks: another face is shown for each.
            font.Name = first ? QStringLiteral("Courier New Cyr") : QStringLiteral("MS Sans Serif");
            // The fields are put back for each case, since the one before may have stored its own
            // in the same font.
            font.Size = 11;
            font.Style = 0;
            font.Color = TFont::clWindowText;
            // Puts the font under test into the editor. What the editor shows is read before the
            // command executes, as an OK may change it.
            first ? form->Windowstext1Click() : form->ViewFont2Execute();
            const QFontInfo shown(edit().font());
            const QColor shownColour = edit().palette().color(QPalette::Text);
            dialogs.fontAnswers.push_back(c.answer);
            change->Execute();
            ASSERT_FALSE(dialogs.fontRequests.empty());
            EXPECT_EQ(dialogs.fontRequests.back().family(), shown.family());
            EXPECT_EQ(dialogs.fontRequests.back().styleName(), shown.styleName());
            EXPECT_EQ(dialogs.fontColourRequests.back(), shownColour);
            // An empty name in the case means that the missing face's name must survive, though
            // the dialog opened on its substitute.
            EXPECT_EQ(font.Name, c.name.isEmpty() ? (first ? "Courier New Cyr" : "MS Sans Serif") : c.name);
            EXPECT_EQ(font.Size, c.size);
            EXPECT_EQ(font.Style, c.style);
            EXPECT_EQ(font.Color, c.colour);
            // The editor shows the text in the colour chosen.
            EXPECT_EQ(edit().palette().color(QPalette::Text), TFont::colorFromValue(c.colour));
        }
    }
}

// The real dialog, as a user meets it: it opens on the face and the style
// the editor shows, offers the colour, and OK without a change stores what
// was stored.
TEST_F(CommandSet, TheRealFontDialogOpensOnWhatTheEditorShows) {
    // Declared first so that it is destroyed last, after the window that is given its path. The
    // fixture's form takes its answers from a queue, so a second application with TQtDialogs is
    // needed to open the real dialog.
    QTemporaryDir exeDir;
    TQtDialogs real;
    TApplication app(real);
    TForm1 window(app, {exeDir.path() + QLatin1Char('/'), {QStringLiteral("quillery")}});
    window.show();
    QCoreApplication::processEvents();
    for (TAction *change : {window.ViewChangeFont1, window.ViewChangeFont2}) {
        const bool first = change == window.ViewChangeFont1;
        SCOPED_TRACE(first ? "font 1" : "font 2");
        first ? window.Windowstext1Click() : window.ViewFont2Execute();
        const TFont before = first ? *window.WindowsTextFont : *window.DosTextFont;
        const QFontInfo shown(window.RichEdit->font());
        QString family, style;
        bool colourOffered = false;
        // Execute does not come back until the dialog closes, so the look at it is set up
        // beforehand; the zero timer fires in the dialog's own event loop. The variables captured
        // by reference are still alive then, as Execute is called in the same block.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFontDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // The face and style lists' current rows.
            const QList<QListView *> lists = dialog->findChildren<QListView *>();
            // The first list is taken for the faces and the second for the styles. With fewer than
            // two, both strings stay empty and the comparisons below fail.
            if (lists.size() >= 2) {
                family = lists[0]->currentIndex().data().toString();
                style = lists[1]->currentIndex().data().toString();
            }
            colourOffered = dialog->findChild<QPushButton *>(QStringLiteral("colourButton")) != nullptr;
            dialog->accept();
        });
        change->Execute();
        EXPECT_EQ(family, shown.family());
        EXPECT_EQ(style, shown.styleName());
        EXPECT_TRUE(colourOffered);
        EXPECT_EQ(first ? *window.WindowsTextFont : *window.DosTextFont, before);
    }
}

TEST_F(CommandSet, RightButtonReleaseOpensThePopupAndNothingElseDoes) {
    showAndFocus();
    edit().SetText("abc");
    // The widget of the control under its point (5, 5), and that point in it.
    QWidget *target = edit().childAt(5, 5);
    ASSERT_NE(target, nullptr);
    const QPoint local = target->mapFrom(&edit(), QPoint(5, 5));
    QMouseEvent left(QEvent::MouseButtonRelease, QPointF(local), target->mapToGlobal(QPointF(local)),
                     Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &left);
    EXPECT_FALSE(form->PopupMenu->isVisible());
    // The menu key's event is tried on the child and on the control itself, since either could
    // open a context menu of its own in answer to it.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, local, target->mapToGlobal(local));
    QApplication::sendEvent(target, &menuKey);
    QApplication::sendEvent(&edit(), &menuKey);
    EXPECT_FALSE(form->PopupMenu->isVisible());
    QMouseEvent right(QEvent::MouseButtonRelease, QPointF(local), target->mapToGlobal(QPointF(local)),
                      Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &right);
    EXPECT_TRUE(form->PopupMenu->isVisible());
    // The menu opens without blocking, as sendEvent has returned with it still showing, so the
    // test has to close it itself.
    form->PopupMenu->hide();
}

} // namespace
