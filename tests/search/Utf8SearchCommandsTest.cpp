// Find, Replace, Replace All and Go to in a UTF-8 document.
#include "support/FormFixture.h"

#include "platform/FindReplaceDialog.h"
#include "platform/SpinEdit.h"
#include "search/GoToForm.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Each test loads a document, fills in a dialog and fires the form's own actions. The selection
// left in the edit then shows which bytes were matched.
class Utf8SearchCommands : public FormFixture {
protected:
    // The encoding is set before the text, so the bytes go in as UTF-8. The caret goes to 0
    // because the next search starts from it.
    void setUtf8(const std::string &text) {
        edit().SetEncoding(TextEncoding::Utf8);
        edit().SetText(text);
        edit().SetSelStart(0);
    }
    // Both boxes are written on every call, so an option ticked for one case cannot leak into the
    // next.
    void setFind(TFindDialog *dialog, const QString &what, bool wholeWord = false, bool matchCase = false) {
        dialog->findEdit()->setText(what);
        dialog->wholeWordBox()->setChecked(wholeWord);
        dialog->matchCaseBox()->setChecked(matchCase);
    }
};

TEST_F(Utf8SearchCommands, FindNextSelectsEachMatchWithMatchCaseOff) {
    // Whole word decides the last two cases: "сказ" runs on into "сказал" and is not found, while
    // "и" skips the same letter inside ПРИВЕТ and привет and takes the lone one.
    const std::string text = "Он сказал ПРИВЕТ и привет; ÉCOLE, école. K 😀k";
    const struct {
        QString what;
        bool wholeWord, matchCase;
        std::vector<std::string> matches; // in order, then not found
    } cases[] = {
        {QStringLiteral("привет"), false, false, {"ПРИВЕТ", "привет"}},
        {QStringLiteral("привет"), false, true, {"привет"}},
        {QStringLiteral("école"), false, false, {"ÉCOLE", "école"}},
        {QStringLiteral("k"), false, false, {"K", "k"}}, // the Kelvin sign is three bytes
        {QStringLiteral("сказ"), true, false, {}},
        {QStringLiteral("и"), true, false, {"и"}},
    };
    for (const auto &c : cases) {
        setUtf8(text);
        setFind(form->FindDialog1, c.what, c.wholeWord, c.matchCase);
        // Each Execute goes on from the selection the previous one made, so the list also fixes
        // the order of the matches.
        for (const std::string &m : c.matches) {
            form->SearchNext->Execute();
            EXPECT_EQ(edit().SelText(), m) << c.what.toStdString();
        }
        // Old messages are dropped so that the count of one below belongs to this last search. The
        // answer has to be queued before Execute, which shows the box.
        dialogs.messages.clear();
        dialogs.messageAnswers.push_back(mb::IdOk);
        form->SearchNext->Execute();
        EXPECT_EQ(dialogs.messages.size(), 1u) << c.what.toStdString() << ": then not found";
    }
}

TEST_F(Utf8SearchCommands, FindPreviousAndWrapAroundSelectTheMatchWithItsOwnLength) {
    // The Kelvin sign is three bytes where "k" is one.
    const std::string text = "k K ПРИВЕТ k";
    setUtf8(text);
    setFind(form->FindDialog1, QStringLiteral("K"));
    // With the caret at the very end, the last "k" ends exactly at the caret and still counts as
    // lying before it.
    edit().SetSelStart(int(text.size()));
    form->SearchPrevious->Execute();
    EXPECT_EQ(edit().SelText(), "k");
    form->SearchPrevious->Execute();
    EXPECT_EQ(edit().SelText(), "K");
    // "k" and the space take bytes 0 and 1, so the match starts at 2. A start reckoned back from
    // its end by the length of a one-byte find text would land inside the character.
    EXPECT_EQ(edit().SelStart(), 2);
    // Past the end, on from the start.
    setFind(form->FindDialog1, QStringLiteral("привет"));
    form->FindDialog1->wrapAroundBox()->setChecked(true);
    // Nothing follows the caret here, so the match can be reached only by wrapping.
    edit().SetSelStart(int(text.size()));
    form->SearchNext->Execute();
    EXPECT_EQ(edit().SelText(), "ПРИВЕТ");
}

TEST_F(Utf8SearchCommands, TheDialogsKeepEveryCharacterForAUtf8Document) {
    setUtf8("a → b → c");
    setFind(form->ReplaceDialog1, QStringLiteral("→"));
    form->ReplaceDialog1->replaceEdit()->setText(QStringLiteral("≈"));
    EXPECT_EQ(form->ReplaceDialog1->findText(), "→");
    dialogs.messageAnswers.push_back(mb::IdOk);
    form->ReplaceDialog1->replaceAllButton()->click();
    EXPECT_EQ(edit().Text(), "a ≈ b ≈ c");
    // A Windows-1251 document searches for what its code page holds.
    edit().SetEncoding(TextEncoding::Windows1251);
    // The field still holds the arrow; only the document's encoding changed. The dialog converts
    // when asked, and Windows-1251 has no arrow, so "?" comes out.
    EXPECT_EQ(form->ReplaceDialog1->findText(), "?");
}

TEST_F(Utf8SearchCommands, ReplaceAndReplaceAllFoldCaseAndKnowWordsOfAnyScript) {
    // ẞ folds to ß and not to SS, so STRASSE stays. Whole word leaves приветик and әліпби alone,
    // as letters follow the match. An empty replacement leaves both spaces, and "ecole" without
    // its accent is no match.
    const struct {
        std::string text;
        QString find, replace;
        bool wholeWord;
        std::string expected;
    } cases[] = {
        {"Привет, ПРИВЕТ, приветик", QStringLiteral("привет"), QStringLiteral("мир"), false, "мир, мир, мирик"},
        {"Привет, ПРИВЕТ, приветик", QStringLiteral("привет"), QStringLiteral("мир"), true, "мир, мир, приветик"},
        {"Straße STRASSE straße", QStringLiteral("STRAẞE"), QStringLiteral("x"), false, "x STRASSE x"},
        {"әліпби әл", QStringLiteral("ӘЛ"), QStringLiteral("-"), true, "әліпби -"},
        {"ÉCOLE école ecole", QStringLiteral("école"), QStringLiteral(""), false, "  ecole"},
    };
    for (const auto &c : cases) {
        setUtf8(c.text);
        setFind(form->ReplaceDialog1, c.find, c.wholeWord);
        form->ReplaceDialog1->replaceEdit()->setText(c.replace);
        dialogs.messageAnswers.push_back(mb::IdOk);
        form->ReplaceDialog1->replaceAllButton()->click();
        EXPECT_EQ(edit().Text(), c.expected) << c.text;
    }
    // Replace: a selected match of another case is replaced, then the next is selected.
    setUtf8("ÉCOLE école");
    // The selection length is in bytes: É takes two, so the five letters need 6.
    edit().SetSelLength(int(std::string("ÉCOLE").size()));
    setFind(form->ReplaceDialog1, QStringLiteral("école"));
    form->ReplaceDialog1->replaceEdit()->setText(QStringLiteral("шко́ла"));
    // The replacement is 12 bytes long and the match 6, so the search for the next match must
    // allow for the text having moved.
    form->ReplaceDialog1->replaceButton()->click();
    EXPECT_EQ(edit().Text(), "шко́ла école");
    EXPECT_EQ(edit().SelText(), "école");
}

TEST_F(Utf8SearchCommands, GoToCountsCharactersInTheLine) {
    setUtf8("первая\r\nä😀b中c\r\n");
    const int line2 = edit().LineIndex(1);
    const struct {
        int column;
        int expected; // byte offset in line 2
    } cases[] = {{1, 0}, {2, 2}, {3, 6}, {4, 7}, {5, 10}, {6, 11}, {99, 11}};
    for (const auto &c : cases) {
        edit().SetSelStart(line2 + 6); // after the emoji: line 2, column 3
        // The answer runs while the dialog is open inside Execute below, so the captured case is
        // still alive. It checks what the dialog shows before typing over it.
        dialogs.modalAnswers.push_back([&](QDialog *dialog) {
            auto *go = static_cast<TGoForm *>(dialog);
            EXPECT_EQ(go->LineEdit->value(), 2);
            EXPECT_EQ(go->SymbolEdit->value(), 3) << "the dialog counts characters too";
            go->LineEdit->setText(QStringLiteral("2"));
            go->SymbolEdit->setText(QString::number(c.column));
            go->done(QDialog::Accepted);
            return int(QDialog::Accepted);
        });
        form->SearchGoToPosition->Execute();
        EXPECT_EQ(edit().SelStart(), line2 + c.expected) << c.column;
    }
}

} // namespace
