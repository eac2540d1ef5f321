// The search object on a bare window: its dialogs and the editor, no menus.
#include "support/OwnerFixture.h"

#include "platform/FindReplaceDialog.h"
#include "platform/SpinEdit.h"
#include "search/GoToForm.h"
#include "search/Search.h"

namespace {

// The order of the members matters: search is built from references to both dialogs, so they must
// be declared before it. The dialogs are children of window, which deletes them.
class SearchOwner : public OwnerFixture {
protected:
    TFindDialog *find = new TFindDialog(&window);
    TReplaceDialog *replace = new TReplaceDialog(&window);
    TSearch search{app, window, *editor, strings, *find, *replace};
};

TEST_F(SearchOwner, ReplaceAllIsOneUndoStepAndCountsItsReplacements) {
    editor->SetText("ab ab\r\nab");
    // Cleared after SetText, so that the check after Undo shows the unmodified state coming back
    // together with the text.
    editor->SetModified(false);
    replace->setFindText("ab");
    replace->setReplaceText("\xE0\xE1\xE2");
    dialogs.messageAnswers.push_back(mb::IdOk);
    search.Replace(true);
    EXPECT_EQ(editor->Text(), "\xE0\xE1\xE2 \xE0\xE1\xE2\r\n\xE0\xE1\xE2");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "3 replaces was done.");
    editor->Undo();
    EXPECT_EQ(editor->Text(), "ab ab\r\nab");
    EXPECT_FALSE(editor->Modified());
}

// "Ab" equals "ab" when case is folded, so it becomes "x" and the text shrinks by one. The second
// match, once at 3, is then selected at 2.
TEST_F(SearchOwner, ReplaceChangesAMatchingSelectionAndMovesToTheNext) {
    editor->SetText("Ab ab");
    editor->SetSelStart(0);
    editor->SetSelLength(2);
    replace->setFindText("ab");
    replace->setReplaceText("x");
    search.Replace(false);
    EXPECT_EQ(editor->Text(), "x ab");
    EXPECT_EQ(editor->SelStart(), 2);
    EXPECT_EQ(editor->SelLength(), 2);
    EXPECT_TRUE(dialogs.messages.empty());
}

// The caret at 1 must stay there with nothing selected, although the search ran to the end of the
// text.
TEST_F(SearchOwner, NothingFoundLeavesTheSelectionAndSaysSo) {
    editor->SetText("abc");
    editor->SetSelStart(1);
    find->setFindText("z");
    dialogs.messageAnswers.push_back(mb::IdOk);
    search.FindNext(*find);
    EXPECT_EQ(editor->SelStart(), 1);
    EXPECT_EQ(editor->SelLength(), 0);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, "Search result");
}

TEST_F(SearchOwner, GoToStartsFromTheCaretAndClampsTheColumnToTheLine) {
    editor->SetText("one\r\ntwo\r\nthree");
    editor->SetSelStart(6); // line 2, column 2
    TGoForm form(strings, &window);
    int shownLine = 0, shownColumn = 0;
    // The fields are read while the form is up, which shows that they were filled from the caret
    // before it opened. The values set here play the user's input.
    dialogs.modalAnswers.push_back([&](QDialog *) {
        shownLine = form.LineEdit->value();
        shownColumn = form.SymbolEdit->value();
        form.LineEdit->setValue(3);
        form.SymbolEdit->setValue(99);
        return int(QDialog::Accepted);
    });
    search.GoToPosition(form);
    EXPECT_EQ(shownLine, 2);
    EXPECT_EQ(shownColumn, 2);
    EXPECT_EQ(editor->SelStart(), 15) << "the end of the last line";
}

} // namespace
