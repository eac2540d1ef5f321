/*
 * Checks the message a user gets when a link cannot be opened. The first test replaces OpenLink,
 * calls the editor's OnLinkClick handler directly and reads the recorded message boxes; the second
 * compares the texts from LinkErrorText, before and after a language file is loaded. The last one
 * calls ShellOpen itself.
 */
#include "support/FormFixture.h"

#include "print/Printing.h"

#include "platform/ShellOpen.h"

#include <QFile>

namespace {

using LinkError = FormFixture;

TEST_F(LinkError, ALinkThatCannotBeOpenedSaysWhatFailedWithItsText) {
    showAndFocus();
    QStringList tried;
    form->Printing->OpenLink = [&tried](const QString &link) {
        tried << link;
        return false;
    };
    const std::string text = "see gopher://x.example/<b>1</b> ok";
    edit().SetText(text);
    // Queued before the click, because the message is shown while the handler runs.
    dialogs.messageAnswers.push_back(mb::IdOk);
    // Start is 4, just after "see ", and the length is 27, so the markup characters belong to the
    // link.
    const int start = int(text.find("gopher"));
    const int length = int(std::string("gopher://x.example/<b>1</b>").size());
    ASSERT_TRUE(edit().OnLinkClick);
    edit().OnLinkClick(start, length); // the editor reports a click on the link
    EXPECT_EQ(tried, QStringList{QStringLiteral("gopher://x.example/<b>1</b>")});
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "The link could not be opened:\ngopher://x.example/<b>1</b>\n"
                                        "No program on this system opens links that start with gopher:");
    EXPECT_EQ(dialogs.messages[0].caption, "Error!");
    EXPECT_EQ(dialogs.messages[0].flags, unsigned(mb::Ok | mb::IconError));
    EXPECT_EQ(edit().SelLength(), 0) << "opening a link selects nothing";

    // One that opens says nothing.
    form->Printing->OpenLink = [](const QString &) { return true; };
    edit().OnLinkClick(start, length);
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

// Why a link failed: no address at all, or no program for its kind; the
// texts come from the language file.
TEST_F(LinkError, TheReasonTellsANonAddressFromAnAddressNoProgramOpens) {
    // A port above 65535 or a space in the host makes an address invalid, but a space in the path
    // does not. The reason names the scheme in lower case, FTP as ftp:, while the link itself is
    // quoted as given.
    const std::pair<const char *, const char *> cases[] = {
        {"http://example.com:99999999/", "It is not a valid address."},
        {"http://exa mple.com/", "It is not a valid address."},
        {"mailto:ivan@example.ru", "No program on this system opens links that start with mailto:"},
        {"FTP://example.com/a b", "No program on this system opens links that start with ftp:"},
    };
    for (const auto &[link, reason] : cases)
        EXPECT_EQ(form->Printing->LinkErrorText(QString::fromLatin1(link)),
                  "The link could not be opened:\n" + QString::fromLatin1(link) + "\n" + reason)
            << link;
    std::string russian = "can't open link = \xCD\xE5 \xF3\xE4\xE0\xEB\xEE\xF1\xFC:\r\n"; // "Не удалось:"
    russian += "not an address = \xCD\xE5 \xE0\xE4\xF0\xE5\xF1.\r\n";                  // "Не адрес."
    const QString file = exePath() + QStringLiteral("test.lng");
    {
        // The block ends the life of f, which flushes and closes the file before LoadLanguageFile
        // reads it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(russian.data(), qint64(russian.size()));
    }
    form->Language.LoadLanguageFile(file);
    EXPECT_EQ(form->Printing->LinkErrorText(QStringLiteral("http://a:99999999/")),
              QString::fromUtf8("Не удалось:\nhttp://a:99999999/\nНе адрес."));
}

TEST(ShellOpen, AnAddressThatIsNoAddressIsRefused) {
    // The space in the host and the port out of range each make this address invalid.
    EXPECT_FALSE(ShellOpen(QStringLiteral("http://exa mple.com:99999999/")));
}

} // namespace
