#include "support/FormFixture.h"

#include "convert/CaseForm.h"

#include <QRadioButton>

namespace {

class Utf8CaseCommands : public FormFixture {
protected:
    void answerChangeCase(const char *option) {
        dialogs.modalAnswers.push_back([option](QDialog *dialog) {
            dialog->findChild<QRadioButton *>(QString::fromLatin1(option))->setChecked(true);
            return int(QDialog::Accepted);
        });
    }
};

TEST_F(Utf8CaseCommands, EachChangeFollowsUnicodeAndSelectsTheNewBytes) {
    const std::string text = "Он: straße, ǆungla, école; İ.";
    const struct {
        const char *option;
        std::string selected; // a piece of text
        std::string expected; // what takes its place
    } cases[] = {
        {"RB3", "straße", "STRASSE"},           // longer
        {"RB2", "İ", "i\xCC\x87"},              // longer: i and a combining dot
        {"RB4", "ǆungla", "ǅungla"},            // the title form of one letter
        {"RB4", "straße, ǆungla", "Straße, ǅungla"},
        {"RB3", "Он: straße", "ОН: STRASSE"},
        {"RB5", "Он: straße", "оН: STRASSE"},
        {"RB2", "Он: straße, ǆungla, école; İ.", "он: straße, ǆungla, école; i\xCC\x87."},
        {"RB3", "école", "ÉCOLE"},
    };
    for (const auto &c : cases) {
        edit().SetEncoding(TextEncoding::Utf8);
        edit().SetText(text);
        const int start = int(text.find(c.selected));
        ASSERT_GE(start, 0) << c.selected;
        edit().SetSelStart(start);
        edit().SetSelLength(int(c.selected.size()));
        answerChangeCase(c.option);
        form->EditChangeCase->Execute();
        std::string expected = text;
        expected.replace(size_t(start), c.selected.size(), c.expected);
        EXPECT_EQ(edit().Text(), expected) << c.option << " " << c.selected;
        EXPECT_EQ(edit().SelStart(), start);
        EXPECT_EQ(edit().SelText(), c.expected) << "the selection covers the new bytes";
        edit().Undo();
        EXPECT_EQ(edit().Text(), text);
    }
}

TEST_F(Utf8CaseCommands, TitleCaseLooksAtTheCharacterBeforeTheSelection) {
    // "при" before "ВЕТ": a Cyrillic letter of two bytes continues the word.
    edit().SetEncoding(TextEncoding::Utf8);
    edit().SetText("приВЕТ МИР");
    edit().SetSelStart(6);
    edit().SetSelLength(int(edit().GetTextLen()) - 6);
    answerChangeCase("RB4");
    form->EditChangeCase->Execute();
    EXPECT_EQ(edit().Text(), "привет Мир");
}

TEST_F(Utf8CaseCommands, TheWholeTextChangesInOneStepThatUndoGivesBackByteForByte) {
    // The whole text selected, its gap in the middle (a key typed there),
    // stray bytes and line breaks in it; with and without a letter whose
    // bytes change length ahead of a line break, so that the lines after it
    // start elsewhere.
    const struct {
        const char *option;
        std::string text;     // before the key typed at `typed`
        std::size_t typed;
        std::string expected; // the whole text after the change
    } cases[] = {
        {"RB3", "съешь\r\nещё \xFF\xD0 булок\r\nда", 6, "СЪЕXШЬ\r\nЕЩЁ \xFF\xD0 БУЛОК\r\nДА"},
        {"RB3", "страſ\r\nещё\x80\r\nда", 4, "СТXРАS\r\nЕЩЁ\x80\r\nДА"},
        {"RB2", "ǰ ИГО\r\nǰ ИГО\r\nДА", 9, "ǰ игоx\r\nǰ иго\r\nда"},
        {"RB4", "ПРИВЕТ ǰ мир\r\nИ ВСЁ\r\nДА", 2, "Пxривет J\u030C Мир\r\nИ Всё\r\nДа"},
    };
    for (const auto &c : cases) {
        edit().SetEncoding(TextEncoding::Utf8);
        edit().SetText(c.text);
        edit().SetSelStart(int(c.typed));
        edit().SetSelText("x");
        const std::string before = edit().Text();
        ASSERT_FALSE(edit().TextHalves().second.empty()) << "the gap stands in the text";
        edit().SelectAll();
        answerChangeCase(c.option);
        form->EditChangeCase->Execute();
        EXPECT_EQ(edit().Text(), c.expected) << c.option << " " << c.text;
        EXPECT_EQ(edit().SelStart(), 0);
        EXPECT_EQ(edit().SelLength(), int(c.expected.size())) << "the selection covers the new bytes";
        // Each line starts right after its break in the new text.
        ASSERT_EQ(edit().LineCount(), 3) << c.text;
        EXPECT_EQ(edit().LineIndex(1), int(c.expected.find("\r\n")) + 2);
        EXPECT_EQ(edit().LineIndex(2), int(c.expected.rfind("\r\n")) + 2);
        edit().Undo();
        EXPECT_EQ(edit().Text(), before) << "undo gives back the bytes";
        EXPECT_EQ(edit().LineIndex(1), int(before.find("\r\n")) + 2);
        edit().Undo();
        EXPECT_EQ(edit().Text(), c.text) << "one step: the one before it is the key";
        edit().Redo();
        edit().Redo();
        EXPECT_EQ(edit().Text(), c.expected) << "redo makes the change again";
    }
}

} // namespace
