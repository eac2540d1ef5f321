/*
 * Runs the conversion and change-case commands through the main form's actions, as a menu would. A
 * test sets text and selection, queues the answers for the dialogs to come, executes the action
 * and then reads back text, selection and undo. The queue comes first because a dialog opens and
 * is answered inside Execute. With nothing selected a conversion takes the whole text. Conversions
 * leave the caret at 0, while a change of case selects its range again.
 */
#include "support/FormFixture.h"

#include "convert/CaseForm.h"
#include "codepage/Convert.h"

#include <QRadioButton>

namespace {

class ConvertCommands : public FormFixture {
protected:
    // Scripts the change-case dialog: picks the option and closes with the result.
    void answerChangeCase(const char *option, int result) {
        // Runs later, when Execute opens the dialog and this helper has long returned, hence the
        // captures by value. Option is a bare pointer, so callers pass string literals or null.
        dialogs.modalAnswers.push_back([this, option, result](QDialog *dialog) {
            // The form's own dialog object must be the one shown, which is how a chosen button
            // lasts from one opening to the next.
            EXPECT_EQ(dialog, static_cast<QDialog *>(form->CForm));
            EXPECT_FALSE(edit().HideSelection()) << "the selection stays shown while the dialog is open";
            // Null leaves the button as the last opening left it.
            if (option)
                dialog->findChild<QRadioButton *>(QString::fromLatin1(option))->setChecked(true);
            return result;
        });
    }
};

TEST_F(ConvertCommands, ChangeCaseTransformsTheSelectionAndSelectsItAgain) {
    // The text is 17 bytes: 11, a line break of 2, and 4. In the first case the range 2 to 11 is
    // "llo world": its first letter continues a word and stays small, while "w" after the space
    // turns into "W".
    const struct {
        const char *option;
        int start, length;
        const char *expected;
    } cases[] = {
        {"RB4", 2, 9, "hello World\r\nmore"},  // Title Case follows the 'e' before it
        {"RB3", 0, 5, "HELLO world\r\nmore"},
        {"RB4", 0, 17, "Hello World\r\nMore"}, // line starts are capitalised
        {"RB5", 6, 11, "hello WORLD\r\nMORE"},
        {"RB3", 0, 17, "HELLO WORLD\r\nMORE"},  // the whole text, through the case table
        {"RB5", 0, 17, "HELLO WORLD\r\nMORE"},
    };
    for (const auto &c : cases) {
        edit().SetText("hello world\r\nmore");
        edit().SetSelStart(c.start);
        edit().SetSelLength(c.length);
        answerChangeCase(c.option, QDialog::Accepted);
        form->EditChangeCase->Execute();
        EXPECT_EQ(edit().Text(), c.expected) << c.option;
        // A change of case keeps one byte for a letter, so the old start and length still cover
        // the same text.
        EXPECT_EQ(edit().SelStart(), c.start);
        EXPECT_EQ(edit().SelLength(), c.length);
        EXPECT_TRUE(edit().HideSelection());
    }
}

TEST_F(ConvertCommands, ChangeCaseCancelKeepsTextAndRangeAndUndoRestores) {
    edit().SetText("\xEC\xE8\xF0 world");
    edit().ClearUndo();
    edit().SetModified(false);
    edit().SetSelStart(1);
    edit().SetSelLength(6);
    // RB3 is chosen and then cancelled. The text and range must stay, but the button stays checked
    // for the second opening.
    answerChangeCase("RB3", QDialog::Rejected);
    form->EditChangeCase->Execute();
    EXPECT_EQ(edit().Text(), "\xEC\xE8\xF0 world");
    EXPECT_FALSE(edit().Modified());
    EXPECT_EQ(edit().SelStart(), 1);
    EXPECT_EQ(edit().SelLength(), 6);

    answerChangeCase(nullptr, QDialog::Accepted); // UPPERCASE, still chosen
    form->EditChangeCase->Execute();
    // The range is still 1 to 7 from before the cancel: E8 F0, a space and "wor". The two Russian
    // letters become C8 D0, and "ld" lies outside.
    EXPECT_EQ(edit().Text(), "\xEC\xC8\xD0 WORld");
    edit().Undo();
    EXPECT_EQ(edit().Text(), "\xEC\xE8\xF0 world");
}

TEST_F(ConvertCommands, ConversionsWorkOnTheSelectionOrTheWholeText) {
    const std::string text = "\xCF\xF0\xE8\xE2\xE5\xF2\r\n\xEC\xE8\xF0";
    struct Command {
        TAction *TForm1::*action;
        std::string (*convert)(std::string_view);
    };
    // The expected text comes from calling the converter directly, so what is tested here is which
    // part of the text a command converts and how it is undone.
    const Command commands[] = {{&TForm1::EditConvertToWin, DosToWin},
                                {&TForm1::EditConvertToDos, WinToDos},
                                {&TForm1::EditConvertTo8, WinToKoi},
                                {&TForm1::EditConvert8ToWin, KoiToWin}};
    for (const Command &c : commands) {
        // A smart pointer has no ->* operator, so the member pointer is applied to the raw one.
        TAction *action = form.get()->*c.action;
        edit().SetText(text);
        edit().SetSelStart(5);
        action->Execute();
        EXPECT_EQ(edit().Text(), c.convert(text)) << action->name().toStdString();
        EXPECT_EQ(edit().SelStart(), 0);
        EXPECT_EQ(edit().SelLength(), 0);
        // One undo step takes the whole text back.
        edit().Undo();
        EXPECT_EQ(edit().Text(), text) << action->name().toStdString();
        // Exactly one step: after a single undo nothing may be left, which also needs SetText to
        // leave no step of its own.
        EXPECT_FALSE(edit().CanUndo()) << action->name().toStdString();

        edit().SetText(text);
        // Six letters and a line break come before, so bytes 8 to 11 are "мир".
        edit().SetSelStart(8);
        edit().SetSelLength(3);
        action->Execute();
        EXPECT_EQ(edit().Text(), text.substr(0, 8) + c.convert(text.substr(8))) << action->name().toStdString();
        // The caret goes to the start of the document, not of the converted part.
        EXPECT_EQ(edit().SelStart(), 0);

        // One undo step takes it back.
        edit().Undo();
        EXPECT_EQ(edit().Text(), text);

        // A selection of all is the whole text: converted the same way, and
        // undo gives the selection back.
        edit().SetText(text);
        edit().SelectAll();
        action->Execute();
        EXPECT_EQ(edit().Text(), c.convert(text)) << action->name().toStdString();
        EXPECT_EQ(edit().SelStart(), 0);
        EXPECT_EQ(edit().SelLength(), 0);
        edit().Undo();
        EXPECT_EQ(edit().Text(), text);
        EXPECT_EQ(edit().SelStart(), 0);
        EXPECT_EQ(edit().SelLength(), int(text.size()));
    }
}

TEST_F(ConvertCommands, AUtf8CharacterAcrossTheProgressStretchesIsConvertedWhole) {
    // The text is converted in stretches of 4 MB for the progress bar: a
    // character whose bytes straddle a stretch's end must still become one
    // letter, not two stray bytes.
    const size_t stretch = size_t(4) << 20;
    // With stretch - 1 the boundary falls between D0 and AF; with stretch - 2 it falls exactly
    // between the letter and the dash; with stretch - 3 it falls after E2, the dash's first byte.
    for (const size_t before : {stretch - 1, stretch - 2, stretch - 3}) {
        const std::string text = std::string(before, 'a') + "\xD0\xAF\xE2\x80\x94\xF0\x9F\x98\x80" "b";
        edit().SetText(text);
        edit().SetSelStart(0);
        form->EditConvertUtf8ToWin->Execute();
        const std::string converted = edit().Text();
        // Characters of 2, 3, 4 and 1 bytes become one byte each, hence 4. An assertion, as substr
        // below throws when the text is shorter than before.
        ASSERT_EQ(converted.size(), before + 4) << before;
        EXPECT_EQ(converted.substr(before), "\xDF\x97?" "b") << before; // Я, em dash, no such letter, b
    }
}

TEST_F(ConvertCommands, EmptyDocumentStaysEmpty) {
    edit().SetText("");
    edit().SetModified(false);
    form->EditConvertTo8->Execute();
    EXPECT_EQ(edit().Text(), "");
    EXPECT_EQ(edit().SelStart(), 0);
}

} // namespace

namespace {

TEST_F(ConvertCommands, WholeTextWorkShowsTheBusyCursor) {
    edit().SetText("text \xE0\xE0");
    bool busyDuringChange = false;
    // OnChange gives the test control while the command is still running. The flag stays set once
    // the cursor was seen, whatever later changes find.
    edit().OnChange = [&] {
        const QCursor *cursor = QApplication::overrideCursor();
        busyDuringChange = busyDuringChange || (cursor && cursor->shape() == Qt::WaitCursor);
    };
    form->EditConvertTo8->Execute();
    EXPECT_TRUE(busyDuringChange);
    // Null means that no override is left on Qt's stack, so each one set was taken off again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "restored afterwards";
}

// Edit > Convert > Repair garbled text through the window: UTF-8 text read
// as Windows-1251 ("Привет" shown as "РџСЂРёРІРµС‚"), and its words in the
// language chosen.
TEST_F(ConvertCommands, RepairGarbledTextRunsFromTheMenuInTheUsersLanguage) {
    const std::string utf8 = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80! "
                             "\xD0\x9A\xD0\xB0\xD0\xBA \xD0\xB4\xD0\xB5\xD0\xBB\xD0\xB0?";
    const std::string win = "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0! \xCA\xE0\xEA \xE4\xE5\xEB\xE0?";
    // Loaded before the command runs; the menu text must have changed already, without a restart.
    form->Language.LoadLanguageFile(QStringLiteral(QUILLERY_LANG_DIR "/russian.lng"));
    EXPECT_EQ(form->EditConvertRepair->qaction()->text(), QString::fromUtf8("Исправить &испорченный текст..."));
    edit().SetText(utf8);
    dialogs.messageAnswers.push_back(mb::IdYes);
    form->EditConvertRepair->Execute();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The preview is shown as Unicode, while the editor receives the Windows-1251 bytes checked
    // below.
    EXPECT_EQ(dialogs.messages[0].text,
              QString::fromUtf8("Текст в кодировке UTF-8, прочитанный как Windows-1251. Исправить? Первая строка будет "
                                "такой:\n\nПривет, мир! Как дела?"));
    EXPECT_EQ(edit().Text(), win);
    edit().Undo();
    EXPECT_EQ(edit().Text(), utf8);
}

} // namespace
