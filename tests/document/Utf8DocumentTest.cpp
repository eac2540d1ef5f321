// A Windows-1251 document meets a character it cannot hold, and the ways a
// document becomes UTF-8: the bar's two choices, Save in UTF-8, and a save in
// a one-byte page of a UTF-8 document.
#include "support/FormFixture.h"
#include "support/TempDir.h"

#include "codepage/FileCodePage.h"
#include "convert/Conversions.h"
#include "convert/Utf8OfferBar.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>

namespace {

// "Привет" in Windows-1251 and in UTF-8.
const std::string kWin = "\xCF\xF0\xE8\xE2\xE5\xF2";
const std::string kUtf8 = "Привет";

class Utf8Documents : public FormFixture {
protected:
    TUtf8OfferBar &bar() { return *form->Conversions->Utf8OfferBar; }
    QString file(const char *name, const std::string &bytes) {
        const QString path = exePath() + QLatin1String(name);
        writeBytes(path, bytes);
        return path;
    }
    void openWin() {
        showAndFocus();
        form->Document->RecognisePages = false;
        ASSERT_TRUE(form->Document->OpenDocument(file("w.txt", kWin)));
        ASSERT_EQ(edit().Encoding(), TextEncoding::Windows1251);
        edit().SetSelStart(edit().GetTextLen());
    }
};

TEST_F(Utf8Documents, TypingWhatWindows1251LacksWaitsForTheChoiceAndUtf8KeepsIt) {
    openWin();
    press(0, Qt::NoModifier, QStringLiteral("😀"));
    EXPECT_EQ(edit().Text(), kWin) << "nothing goes in before the choice";
    EXPECT_FALSE(edit().Modified());
    ASSERT_FALSE(bar().isHidden());
    EXPECT_TRUE(bar().Label->text().contains(QStringLiteral("😀"))) << bar().Label->text().toStdString();
    EXPECT_TRUE(edit().hasFocus()) << "the bar leaves the keyboard in the editor";

    bar().MakeUtf8Button->click();
    EXPECT_TRUE(bar().isHidden());
    EXPECT_EQ(edit().Encoding(), TextEncoding::Utf8);
    EXPECT_EQ(edit().Text(), kUtf8 + "😀");
    EXPECT_EQ(edit().SelStart(), edit().GetTextLen());
    EXPECT_EQ(form->Document->FilePage->kind, TFileCodePage::Kind::Utf8);
    EXPECT_TRUE(edit().hasFocus());

    ASSERT_TRUE(form->Document->SaveCurrent());
    EXPECT_EQ(readBytes(form->Document->CurrentFileName.name()), kUtf8 + "😀");

    // Undo takes the character out, then gives back the one-byte text.
    edit().Undo();
    EXPECT_EQ(edit().Text(), kUtf8);
    edit().Undo();
    EXPECT_EQ(edit().Text(), kWin);
    EXPECT_EQ(edit().Encoding(), TextEncoding::Windows1251);
    edit().Redo();
    EXPECT_EQ(edit().Text(), kUtf8);
    EXPECT_EQ(edit().Encoding(), TextEncoding::Utf8);
}

TEST_F(Utf8Documents, QuestionMarksPutWhatTheDocumentLacksAndKeepTheRest) {
    openWin();
    QApplication::clipboard()->setText(QStringLiteral(" → ≈ Да"));
    edit().PasteFromClipboard();
    EXPECT_EQ(edit().Text(), kWin);
    ASSERT_FALSE(bar().isHidden());
    EXPECT_TRUE(bar().Label->text().contains(QStringLiteral("→")));
    bar().QuestionButton->click();
    EXPECT_EQ(edit().Text(), kWin + " ? ? \xC4\xE0");
    EXPECT_EQ(edit().Encoding(), TextEncoding::Windows1251);
    // What the page holds never asks.
    press(0, Qt::NoModifier, QStringLiteral("Я"));
    EXPECT_TRUE(bar().isHidden());
    EXPECT_EQ(edit().Text(), kWin + " ? ? \xC4\xE0\xDF");
}

TEST_F(Utf8Documents, SaveInUtf8MakesTheDocumentUtf8) {
    openWin();
    form->Document->SaveIn(*FindFileCodePage("utf-8-bom"));
    EXPECT_EQ(edit().Encoding(), TextEncoding::Utf8);
    EXPECT_EQ(edit().Text(), kUtf8);
    press(0, Qt::NoModifier, QStringLiteral("中"));
    EXPECT_TRUE(bar().isHidden());
    ASSERT_TRUE(form->Document->SaveCurrent());
    EXPECT_EQ(readBytes(form->Document->CurrentFileName.name()), "\xEF\xBB\xBF" + kUtf8 + "中");
}

TEST_F(Utf8Documents, SaveInAOneBytePageRefusesWhatItLacksNamingTheFirst) {
    const std::string text = "Да\nнет 中 😀";
    ASSERT_TRUE(form->Document->OpenDocument(file("u.txt", text)));
    ASSERT_EQ(edit().Encoding(), TextEncoding::Utf8);
    form->Document->SaveIn(*FindFileCodePage("koi8-r"));
    EXPECT_EQ(edit().Encoding(), TextEncoding::Utf8) << "the document stays UTF-8";
    dialogs.messageAnswers.push_back(mb::IdNo);
    EXPECT_FALSE(form->Document->SaveCurrent());
    EXPECT_EQ(readBytes(form->Document->CurrentFileName.name()), text);
    ASSERT_FALSE(dialogs.messages.empty());
    const QString said = dialogs.messages.back().text;
    EXPECT_TRUE(said.contains(QStringLiteral("line 2, column 5"))) << said.toStdString();
}

} // namespace
