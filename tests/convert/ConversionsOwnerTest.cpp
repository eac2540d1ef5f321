// The conversions object on a bare window: the bar above the editor and the
// commands over its text, no menus.
#include "support/OwnerFixture.h"

#include "convert/CodePageBar.h"
#include "convert/Conversions.h"
#include "convert/Convert.h"

#include <QPushButton>

namespace {

// "Привет, мир!" and a second line, in Windows-1251.
const std::string kWin = "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0!\r\n\xC2\xF2\xEE\xF0\xE0\xFF \xF1\xF2\xF0\xEE\xEA\xE0.";

class ConversionsOwner : public OwnerFixture {
protected:
    TConversions conversions{app, window, *editor, strings};
};

TEST_F(ConversionsOwner, TheBarTakesTheEditorsPlaceBelowItInTheWindow) {
    EXPECT_NE(window.centralWidget(), editor);
    EXPECT_TRUE(window.centralWidget()->isAncestorOf(editor));
    EXPECT_TRUE(window.centralWidget()->isAncestorOf(conversions.CodePageBar));
    EXPECT_TRUE(conversions.CodePageBar->isHidden());
}

TEST_F(ConversionsOwner, TheBarsConvertTurnsTheWholeTextBackInOneUndoStep) {
    const std::string koi = WinToKoi(kWin);
    editor->SetText(koi);
    editor->SetModified(false);
    conversions.OfferCodePageConversion();
    ASSERT_FALSE(conversions.CodePageBar->isHidden());
    EXPECT_EQ(conversions.BarCodePage, CodePage::Koi8r);
    editor->SetSelStart(3);
    editor->SetSelLength(2);
    conversions.CodePageBar->ConvertButton->click();
    EXPECT_EQ(editor->Text(), kWin) << "the whole text, whatever was selected";
    editor->Undo();
    EXPECT_EQ(editor->Text(), koi);
}

TEST_F(ConversionsOwner, TextInWindows1251NeedsNoBar) {
    editor->SetText(kWin);
    conversions.OfferCodePageConversion();
    EXPECT_TRUE(conversions.CodePageBar->isHidden());
}

TEST_F(ConversionsOwner, ASelectionIsConvertedAloneAndTheRestStays) {
    const std::string dos = WinToDos("\xEC\xE8\xF0");
    editor->SetText("ab" + dos + "cd");
    editor->SetSelStart(2);
    editor->SetSelLength(int(dos.size()));
    conversions.ConvertSelectionOrText(DosToWin);
    EXPECT_EQ(editor->Text(), "ab\xEC\xE8\xF0" "cd");
}

TEST_F(ConversionsOwner, DetectOnWindows1251SaysSoAndChangesNothing) {
    editor->SetText(kWin);
    dialogs.messageAnswers.push_back(mb::IdOk);
    conversions.Detect();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].flags, unsigned(mb::Ok | mb::IconInformation));
    EXPECT_EQ(editor->Text(), kWin);
}

} // namespace
