#include "support/FormFixture.h"

#include "print/Printing.h"

#include "platform/ShellOpen.h"

namespace {

using LinkError = FormFixture;

TEST_F(LinkError, ALinkThatCannotBeOpenedSaysSoWithItsText) {
    showAndFocus();
    QStringList tried;
    form->Printing->OpenLink = [&tried](const QString &link) {
        tried << link;
        return false;
    };
    const std::string text = "see gopher://x.example/<b>1</b> ok";
    edit().SetText(text);
    dialogs.messageAnswers.push_back(mb::IdOk);
    const int start = int(text.find("gopher"));
    const int length = int(std::string("gopher://x.example/<b>1</b>").size());
    ASSERT_TRUE(edit().OnLinkClick);
    edit().OnLinkClick(start, length); // the editor reports a click on the link
    EXPECT_EQ(tried, QStringList{QStringLiteral("gopher://x.example/<b>1</b>")});
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "gopher://x.example/<b>1</b>");
    EXPECT_EQ(dialogs.messages[0].caption, "Error!");
    EXPECT_EQ(dialogs.messages[0].flags, unsigned(mb::Ok | mb::IconError));
    EXPECT_EQ(edit().SelText(), "gopher://x.example/<b>1</b>");

    // One that opens says nothing.
    form->Printing->OpenLink = [](const QString &) { return true; };
    edit().OnLinkClick(start, length);
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST(ShellOpen, AnAddressThatIsNoAddressIsRefused) {
    EXPECT_FALSE(ShellOpen(QStringLiteral("http://exa mple.com:99999999/")));
}

} // namespace
