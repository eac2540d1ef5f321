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

} // namespace
