/*
 * Checks how the program notices text in another code page and offers to convert it, on a full
 * main form with real files. Opening a file runs the detection and shows or hides the bar above
 * the editor; the bar's buttons convert or dismiss, and the first edit takes the bar away. The
 * Detect command does the same on request, through a message box whose answer has to be queued
 * beforehand. Conversions started here must be single undo steps. The later tests show the window,
 * since keyboard focus and geometry mean nothing without it.
 */
#include "support/FormFixture.h"
#include "support/Iconv.h"
#include "support/TempDir.h"

#include "convert/CodePageBar.h"
#include "convert/Conversions.h"
#include "codepage/Utf8.h"

#include <QLabel>
#include <QPushButton>

#include <functional>

namespace {

using testsupport::runIconv;

// "Привет, мир!" and a second line, in Windows-1251.
const std::string kWin = "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0!\r\n\xC2\xF2\xEE\xF0\xE0\xFF \xF1\xF2\xF0\xEE\xEA\xE0.";

// The bar's offer to convert in place: every file read as Windows-1251, as
// with View > Recognise code pages off.
class DetectCommands : public FormFixture {
protected:
    // The base SetUp has to run first, because it makes the form used on the next line.
    void SetUp() override {
        FormFixture::SetUp();
        // Without recognition the file's bytes reach the editor unchanged, so tests can compare
        // the text with the bytes they wrote.
        form->Document->RecognisePages = false;
    }
    // Writes the file beside the program's own path and returns its full name, ready for
    // OpenDocument.
    QString file(const char *name, const std::string &bytes) {
        const QString path = exePath() + QLatin1String(name);
        writeBytes(path, bytes);
        return path;
    }
    // Most tests do not show the form, so isVisible would be false for an offered bar too;
    // isHidden tells the bar's own state.
    bool barShown() const { return !form->Conversions->CodePageBar->isHidden(); }
    QString barText() const { return form->Conversions->CodePageBar->Label->text(); }
};

TEST_F(DetectCommands, TheBarAppearsOnlyForAnotherRussianCodePage) {
    const struct {
        const char *name;
        std::string bytes;
        const char *named; // the code page the bar names; null: no bar
    } cases[] = {
        {"koi.txt", runIconv("CP1251", "KOI8-R", kWin), "KOI8-R"},
        {"dos.txt", runIconv("CP1251", "CP866", kWin), "DOS (CP866)"},
        {"win.txt", kWin, nullptr},
        {"ascii.txt", "Just English text.\r\n", nullptr},
        {"empty.txt", "", nullptr},
    };
    // One form opens the files in turn, so win.txt, coming after two files with a bar, also shows
    // that the bar is taken away again.
    for (const auto &c : cases) {
        ASSERT_TRUE(form->Document->OpenDocument(file(c.name, c.bytes))) << c.name;
        EXPECT_EQ(barShown(), c.named != nullptr) << c.name;
        if (c.named) {
            EXPECT_EQ(barText(), QStringLiteral("The text looks like %1.").arg(QLatin1String(c.named))) << c.name;
            EXPECT_EQ(form->Conversions->CodePageBar->ConvertButton->text(), QStringLiteral("Convert to Windows-1251"));
            EXPECT_EQ(form->Conversions->CodePageBar->KeepButton->text(), QStringLiteral("Keep as it is"));
        }
        // Nothing changes unless the user asks.
        EXPECT_EQ(edit().Text(), c.bytes) << c.name;
        EXPECT_FALSE(edit().Modified()) << c.name;
    }
}

TEST_F(DetectCommands, BarConvertsTheWholeTextAsOneUndoStep) {
    for (const char *page : {"KOI8-R", "CP866"}) {
        const std::string bytes = runIconv("CP1251", page, kWin);
        ASSERT_TRUE(form->Document->OpenDocument(file("doc.txt", bytes)));
        ASSERT_TRUE(barShown()) << page;
        edit().SetSelStart(3);
        edit().SetSelLength(4); // a selection does not narrow the bar's conversion
        form->Conversions->CodePageBar->ConvertButton->click();
        EXPECT_FALSE(barShown());
        EXPECT_EQ(edit().Text(), kWin) << page;
        EXPECT_TRUE(edit().Modified());
        EXPECT_EQ(edit().SelStart(), 0);
        EXPECT_EQ(edit().SelLength(), 0);
        // A single undo must bring back the bytes of the file.
        edit().Undo();
        EXPECT_EQ(edit().Text(), bytes) << page;
        // The next pass opens another file, and it should not meet a text with unsaved changes.
        edit().SetModified(false);
    }
}

TEST_F(DetectCommands, KeepLeavesTheTextAndAnotherFileHidesTheBar) {
    const std::string koi = runIconv("CP1251", "KOI8-R", kWin);
    ASSERT_TRUE(form->Document->OpenDocument(file("koi.txt", koi)));
    form->Conversions->CodePageBar->KeepButton->click();
    EXPECT_FALSE(barShown());
    EXPECT_EQ(edit().Text(), koi);
    EXPECT_FALSE(edit().Modified());
    // Dismissing the bar is no edit, so there is nothing to undo.
    EXPECT_FALSE(edit().CanUndo());

    // The same file gets its bar again: with recognition off, Keep holds for that opening and not
    // for the file.
    ASSERT_TRUE(form->Document->OpenDocument(file("koi.txt", koi)));
    ASSERT_TRUE(barShown());
    ASSERT_TRUE(form->Document->OpenDocument(file("win.txt", kWin)));
    EXPECT_FALSE(barShown());
    ASSERT_TRUE(form->Document->OpenDocument(file("koi.txt", koi)));
    ASSERT_TRUE(barShown());
    ASSERT_TRUE(form->Document->OpenDocument(file("ascii.txt", "Just English text.\r\n")));
    EXPECT_FALSE(barShown());

    ASSERT_TRUE(form->Document->OpenDocument(file("koi.txt", koi)));
    // A new document has no file to speak of, so the bar of the one before must go.
    form->Document->NewDocument();
    EXPECT_FALSE(barShown());
}

// A UTF-8 file is no text in another page to convert: it is a UTF-8
// document whatever its characters, with recognition off too, and nothing
// is offered that would turn a character into "?".
TEST_F(DetectCommands, AUtf8FileIsAUtf8DocumentAndNothingBecomesAQuestionMark) {
    // "Привет" with a Polish letter, a CJK character and an emoji.
    const std::string utf8 = runIconv("CP1251", "UTF-8", kWin) + " \xC5\x82 \xE4\xB8\xAD \xF0\x9F\x98\x80";
    ASSERT_TRUE(form->Document->OpenDocument(file("utf8.txt", utf8)));
    EXPECT_EQ(edit().Encoding(), TextEncoding::Utf8);
    EXPECT_EQ(edit().Text(), utf8);
    // The bar may be shown for some other reason; what must not happen is the offer to convert to
    // Windows-1251.
    EXPECT_FALSE(barShown() && form->Conversions->CodePageBar->ConvertButton->text() ==
                                   QStringLiteral("Convert to Windows-1251"));
}

TEST_F(DetectCommands, BarTextsComeFromTheLanguageFile) {
    // The language comes first, so that the sentence is put together from the Russian phrase when
    // the file opens. The page's name goes into it untranslated.
    form->Language.LoadLanguageFile(QStringLiteral(QUILLERY_LANG_DIR "/russian.lng"));
    ASSERT_TRUE(form->Document->OpenDocument(file("dos.txt", runIconv("CP1251", "CP866", kWin))));
    EXPECT_EQ(barText(), QString::fromUtf8("Похоже, текст в кодировке DOS (CP866)."));
    EXPECT_EQ(form->Conversions->CodePageBar->ConvertButton->text(), QString::fromUtf8("Перекодировать в Windows-1251"));
    EXPECT_EQ(form->Conversions->CodePageBar->KeepButton->text(), QString::fromUtf8("Оставить как есть"));
}

TEST_F(DetectCommands, TheBarStandsAboveTheEditorAndLeavesItUsable) {
    // The window shows first, as at a start, then the file opens.
    form->resize(600, 400);
    showAndFocus();
    ASSERT_TRUE(form->Document->OpenDocument(file("koi.txt", runIconv("CP1251", "KOI8-R", kWin))));
    // The bar appears after the window is laid out. Qt places the widgets anew when it handles its
    // events, and until then their geometry is the old one.
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->Conversions->CodePageBar->isVisible());
    // Both rectangles are relative to the parent, so they can be compared because the two widgets
    // share one, as the next check makes sure.
    EXPECT_LT(form->Conversions->CodePageBar->geometry().bottom(), edit().geometry().top());
    EXPECT_EQ(form->Conversions->CodePageBar->parentWidget(), edit().parentWidget());
    EXPECT_EQ(form->Conversions->CodePageBar->width(), edit().width());
}

TEST_F(DetectCommands, Utf8ConversionsWorkOnTheSelectionOrTheWholeText) {
    const std::string utf8 = runIconv("CP1251", "UTF-8", kWin);
    // One pair of texts run in both directions, so what one command makes is what the other starts
    // from.
    const struct {
        TAction *TForm1::*action;
        std::string from, to;
    } cases[] = {
        {&TForm1::EditConvertUtf8ToWin, utf8, kWin},
        {&TForm1::EditConvertToUtf8, kWin, utf8},
    };
    for (const auto &c : cases) {
        TAction *action = form.get()->*c.action;
        edit().SetText(c.from);
        edit().ClearUndo();
        edit().SetModified(false);
        // Just a caret, so the command takes the whole text.
        edit().SetSelStart(4);
        action->Execute();
        EXPECT_EQ(edit().Text(), c.to) << action->name().toStdString();
        EXPECT_TRUE(edit().Modified());
        EXPECT_EQ(edit().SelStart(), 0);
        EXPECT_EQ(edit().SelLength(), 0);
        edit().Undo();
        EXPECT_EQ(edit().Text(), c.from) << "one undo step";

        // Only the selection: the first line's first word.
        edit().SetSelStart(0);
        // The offset of the comma is the length of the word in bytes, and it depends on the page:
        // "Привет" is 6 in Windows-1251 and 12 in UTF-8.
        edit().SetSelLength(int(c.from.find(',')));
        action->Execute();
        // The word in the new page is followed by the rest in the old one, each cut at its own
        // comma: a mixed text, as asked for.
        EXPECT_EQ(edit().Text(), c.to.substr(0, c.to.find(',')) + c.from.substr(c.from.find(',')));
        EXPECT_EQ(edit().SelStart(), 0);
    }
}

TEST_F(DetectCommands, DetectNamesTheConversionOfAGarbledSelectionAndRunsIt) {
    const std::string koiWord = runIconv("CP1251", "KOI8-R", "\xEA\xEE\xE4\xE8\xF0\xEE\xE2\xEA\xE0"); // "кодировка"
    const std::string text = "Text: " + koiWord + " end";
    // No comes first and must leave everything as it was; Yes then runs the conversion that the
    // question named.
    for (const int answer : {mb::IdNo, mb::IdYes}) {
        edit().SetText(text);
        edit().ClearUndo();
        edit().SetModified(false);
        // "Text: " is 6 bytes, and the KOI8-R word after it has one byte for each of its 9
        // letters. The Latin text around it stays out of the detection.
        edit().SetSelStart(6);
        edit().SetSelLength(int(koiWord.size()));
        dialogs.messageAnswers.push_back(answer);
        form->EditConvertDetect->Execute();
        ASSERT_FALSE(dialogs.messages.empty());
        // Messages add up over both passes, so the last one belongs to this pass.
        const auto &asked = dialogs.messages.back();
        EXPECT_EQ(asked.text, QStringLiteral("The text looks like KOI8-R. Convert it to Windows-1251?"));
        EXPECT_EQ(asked.caption, QStringLiteral("Code page"));
        EXPECT_EQ(asked.flags, unsigned(mb::YesNo | mb::IconQuestion));
        if (answer == mb::IdNo) {
            EXPECT_EQ(edit().Text(), text);
            EXPECT_FALSE(edit().Modified());
        } else {
            // Just the word has changed, and it now reads the same in Windows-1251.
            EXPECT_EQ(edit().Text(), "Text: \xEA\xEE\xE4\xE8\xF0\xEE\xE2\xEA\xE0 end");
            EXPECT_TRUE(edit().Modified());
            EXPECT_EQ(edit().SelStart(), 0);
            edit().Undo();
            EXPECT_EQ(edit().Text(), text);
        }
    }
}

TEST_F(DetectCommands, DetectOnTheWholeTextSaysWhatItFinds) {
    // Plain English is reported as Windows-1251 because ASCII bytes mean the same there. In the
    // last case the Russian letters all convert and the one Chinese character does not, so the
    // count in the question is 1.
    const struct {
        std::string text;
        const char *message;
        unsigned flags;
    } cases[] = {
        {kWin, "The text is in Windows-1251.", mb::Ok | mb::IconInformation},
        {"plain English", "The text is in Windows-1251.", mb::Ok | mb::IconInformation},
        {"\xB0\xB1\xB2\xB0\xB1\xB2\xB0\xB1", "The code page of the text is not recognised.",
         mb::Ok | mb::IconInformation},
        // Western text: no Cyrillic page, or "les numéros" would become
        // "les numИros".
        {runIconv("UTF-8", "CP1252", "les numéros"), "The code page of the text is not recognised.",
         mb::Ok | mb::IconInformation},
        // A one-line KOI8-R note: named as the open would read it.
        {runIconv("UTF-8", "KOI8-R", "купи хлеба"), "The text looks like KOI8-R. Convert it to Windows-1251?",
         mb::YesNo | mb::IconQuestion},
        // Ukrainian text stays Windows-1251.
        {runIconv("UTF-8", "CP1251", "завдань і переконайтеся"), "The text is in Windows-1251.",
         mb::Ok | mb::IconInformation},
        {runIconv("CP1251", "UTF-8", kWin) + " \xE4\xB8\xAD",
         "The text looks like UTF-8. 1 characters would become \"?\". Convert it to Windows-1251?",
         mb::YesNo | mb::IconQuestion},
    };
    for (const auto &c : cases) {
        edit().SetText(c.text);
        edit().SetModified(false);
        // The low four bits of the flags are the buttons, with the icon above them. A box with OK
        // gets OK and a question gets No, so the text must be unchanged in both kinds of case.
        dialogs.messageAnswers.push_back((c.flags & 0xF) == mb::Ok ? mb::IdOk : mb::IdNo);
        form->EditConvertDetect->Execute();
        ASSERT_FALSE(dialogs.messages.empty());
        EXPECT_EQ(dialogs.messages.back().text, QString::fromLatin1(c.message));
        EXPECT_EQ(dialogs.messages.back().flags, c.flags);
        EXPECT_EQ(edit().Text(), c.text);
        EXPECT_FALSE(edit().Modified());
    }
}

// The bar speaks of the text as it was opened: once the user has changed it,
// its Convert would convert the user's own letters too.
TEST_F(DetectCommands, TheBarGoesAtTheFirstEdit) {
    const std::string koi = runIconv("CP1251", "KOI8-R", kWin);
    const struct {
        const char *name;
        // A function for each way of editing, called once the file is open and its bar is up.
        std::function<void()> edit;
    } cases[] = {
        {"a typed letter", [this] { press(Qt::Key_X, Qt::NoModifier, QStringLiteral("x")); }},
        {"a deleted letter", [this] { press(Qt::Key_Delete); }},
        {"a replaced selection", [this] { edit().SetSelText("\xDF"); }},
    };
    // Key presses go to the focused widget, so the window must be up before the first of them.
    showAndFocus();
    int opened = 0;
    // The bar also comes for KOI8-R with recognition on, and has to go at an edit there as well.
    for (bool recognise : {false, true}) {
        form->Document->RecognisePages = recognise;
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            // A file of its own each time: a file opened before keeps its page.
            const std::string name = "koi" + std::to_string(++opened) + ".txt";
            ASSERT_TRUE(form->Document->OpenDocument(file(name.c_str(), koi)));
            ASSERT_TRUE(barShown()) << recognise;
            c.edit();
            EXPECT_TRUE(edit().Modified());
            EXPECT_FALSE(barShown()) << recognise;
            // Leaves no unsaved changes for the next OpenDocument.
            edit().SetModified(false);
        }
    }
}

TEST_F(DetectCommands, TheEditorKeepsTheFocusWhenTheBarComesAndGoes) {
    form->resize(600, 400);
    showAndFocus();
    const std::string koi = runIconv("CP1251", "KOI8-R", kWin);
    ASSERT_TRUE(form->Document->OpenDocument(file("koi.txt", koi)));
    // Lets Qt finish showing the bar, so that a change of focus it caused would be seen by the
    // check below.
    QCoreApplication::processEvents();
    ASSERT_TRUE(barShown());
    EXPECT_TRUE(edit().hasFocus());
    // Ctrl+End and a letter reach the text.
    press(Qt::Key_End, Qt::ControlModifier);
    press(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    // The letter is at the very end, so both the shortcut and the typing went to the editor and
    // not to the bar.
    EXPECT_EQ(edit().Text(), koi + "x");
    edit().SetModified(false);

    // The bar's buttons take no focus: neither by a click nor by Tab.
    for (QPushButton *button : {form->Conversions->CodePageBar->ConvertButton, form->Conversions->CodePageBar->KeepButton})
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    // Both buttons hide the bar, and Qt passes the focus on when the widget holding it is hidden.
    // The editor has to hold it before the click and after.
    for (const char *button : {"keep", "convert"}) {
        SCOPED_TRACE(button);
        // Opened anew on each pass, as the edit above or the button before has taken the bar away.
        ASSERT_TRUE(form->Document->OpenDocument(file("koi.txt", koi)));
        QCoreApplication::processEvents();
        ASSERT_TRUE(barShown());
        EXPECT_TRUE(edit().hasFocus());
        QPushButton *b = std::string(button) == "keep" ? form->Conversions->CodePageBar->KeepButton
                                                      : form->Conversions->CodePageBar->ConvertButton;
        b->click();
        QCoreApplication::processEvents();
        EXPECT_FALSE(barShown());
        EXPECT_TRUE(edit().hasFocus());
        // Needed after Convert, which changes the text; after Keep it makes no difference.
        edit().SetModified(false);
    }
}

// A file named on the command line opens before the window shows: the
// editor, not the bar above it, has the focus when it does.
TEST_F(DetectCommands, AFileInAnotherPageOpenedAtStartLeavesTheFocusInTheEditor) {
    const QString path = file("koi.txt", runIconv("CP1251", "KOI8-R", kWin));
    // The form from SetUp goes first, and a new one is made with the path among its arguments, as
    // at a real start. The recognition switch cleared in SetUp goes with the old form.
    form.reset();
    create({QStringLiteral("quillery"), path});
    form->show();
    form->activateWindow();
    // Has Qt treat the window as active without waiting for the window system; a widget in an
    // inactive window reports no focus.
    QApplication::setActiveWindow(form.get());
    QCoreApplication::processEvents();
    // On failure the name of the widget that took the focus is printed; there may be none, hence
    // the test for null.
    EXPECT_TRUE(edit().hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
}

} // namespace
