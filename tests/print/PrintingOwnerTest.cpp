// The printing object on a bare window: links handed on exactly as the text
// holds them, and the error box when the system cannot open one.
#include "support/OwnerFixture.h"

#include "print/Printing.h"
#include "settings/SettingsRecord.h"

namespace {

class PrintingOwner : public OwnerFixture {
protected:
    TSettingsRecord settings{};
    TPrinting printing{app, window, *editor, strings, settings};
    QStringList opened;
};

TEST_F(PrintingOwner, AClickedLinkIsHandedOnAsItStandsAndLeavesTheCaretAlone) {
    editor->SetText("see www.example.com/\xEF\xF3\xF2\xFC, then");
    editor->SetSelStart(9); // where the press put it
    printing.OpenLink = [this](const QString &link) {
        opened << link;
        return true;
    };
    printing.LinkClick(4, 20);
    EXPECT_EQ(opened, QStringList{QStringLiteral("www.example.com/путь")});
    EXPECT_EQ(editor->SelStart(), 9);
    EXPECT_EQ(editor->SelLength(), 0);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PrintingOwner, ALinkTheSystemRefusesShowsAnError) {
    editor->SetText("mailto:x");
    printing.OpenLink = [](const QString &) { return false; };
    dialogs.messageAnswers.push_back(mb::IdOk);
    printing.LinkClick(0, 8);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("The link could not be opened:\nmailto:x\n"
                                                       "No program on this system opens links that start with mailto:"));
    EXPECT_EQ(dialogs.messages[0].flags, unsigned(mb::Ok | mb::IconError));
}

} // namespace
