// The page of new text: Windows-1251 (as a new document always was) or UTF-8,
// for File > New, the untitled document of a start and a file of plain ASCII;
// remembered; and the one-line word when an ASCII file kept in Windows-1251
// takes its first Russian letter.
#include "support/FormFixture.h"
#include "support/TempDir.h"

#include "convert/AsciiFileBar.h"
#include "convert/CodePageBar.h"
#include "convert/Conversions.h"
#include "codepage/FileCodePage.h"
#include "document/FilePageMenus.h"
#include "document/StatusPanels.h"
#include "platform/StatusBar.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace {

const TFileCodePage &page(const char *key) { return *FindFileCodePage(key); }

// "Привет" in Windows-1251 and in UTF-8.
const std::string kWinWord = "\xCF\xF0\xE8\xE2\xE5\xF2";
const std::string kUtf8Word = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";
const QString kWord = QString::fromUtf8("Привет");

class NewTextPage : public FormFixture {
protected:
    QTemporaryDir work;
    QString file(const char *name, const std::string &bytes) {
        const QString path = work.path() + QLatin1Char('/') + QLatin1String(name);
        writeBytes(path, bytes);
        return path;
    }
    // The choice as a user makes it: the item of the menu.
    void choose(const char *key) {
        form->FilePageMenus->Update();
        for (QAction *item : form->FilePageMenus->NewText->actions())
            if (item->objectName() == QLatin1String(key))
                return item->trigger();
        FAIL() << "no item " << key;
    }
    void restart() {
        TearDown();
        create({QStringLiteral("quillery")});
    }
    // Typed at the end, in the document's encoding.
    void typeAtEnd(const QString &text) {
        edit().SetSelStart(edit().GetTextLen());
        edit().InsertIncoming(text);
    }
    TAsciiFileBar &bar() { return *form->Conversions->AsciiFileBar; }
    QString pagePanel() { return form->StatusBar->PanelText(TStatusPanels::FilePage); }
};

} // namespace

TEST_F(NewTextPage, ByDefaultNewTextIsWindows1251AsItAlwaysWas) {
    EXPECT_EQ(&form->Document->NewTextPage(), &Windows1251Page());
    EXPECT_EQ(form->Document->FilePage, &Windows1251Page());
    typeAtEnd(kWord);
    const QString path = work.filePath(QStringLiteral("new.txt"));
    ASSERT_TRUE(form->Document->SaveDocument(path));
    EXPECT_EQ(readBytes(path), kWinWord);
}

// UTF-8 chosen: the untitled document that is still empty takes it at once,
// File > New gives it, an ASCII file opens in it, and Russian text is saved
// as UTF-8 in all of them. A file with Russian letters in Windows-1251, or
// one read in a page asked for, is not touched by the choice.
TEST_F(NewTextPage, Utf8ChosenIsThePageOfNewDocumentsAndAsciiFiles) {
    choose("utf-8");
    EXPECT_EQ(&form->Document->NewTextPage(), &page("utf-8"));
    EXPECT_EQ(form->Document->FilePage, &page("utf-8"));
    EXPECT_EQ(edit().Encoding(), TextEncoding::Utf8);
    EXPECT_EQ(pagePanel(), QStringLiteral("UTF-8"));

    typeAtEnd(kWord);
    const QString fresh = work.filePath(QStringLiteral("fresh.txt"));
    ASSERT_TRUE(form->Document->SaveDocument(fresh));
    EXPECT_EQ(readBytes(fresh), kUtf8Word);

    form->Document->NewDocument();
    EXPECT_EQ(form->Document->FilePage, &page("utf-8"));
    EXPECT_EQ(edit().Encoding(), TextEncoding::Utf8);

    const QString ascii = file("readme.txt", "Plain text\r\n");
    ASSERT_TRUE(form->Document->OpenDocument(ascii));
    EXPECT_EQ(form->Document->FilePage, &page("utf-8"));
    EXPECT_EQ(pagePanel(), QStringLiteral("UTF-8"));
    EXPECT_TRUE(form->Conversions->CodePageBar->isHidden()) << "nothing was recognised to tell of";
    ASSERT_TRUE(form->Document->SaveCurrent());
    EXPECT_EQ(readBytes(ascii), "Plain text\r\n") << "unchanged, it is the same bytes";
    typeAtEnd(kWord);
    ASSERT_TRUE(form->Document->SaveCurrent());
    EXPECT_EQ(readBytes(ascii), "Plain text\r\n" + kUtf8Word);
    EXPECT_TRUE(bar().isHidden());

    const QString win = file("win.txt", kWinWord);
    ASSERT_TRUE(form->Document->OpenDocument(win));
    EXPECT_EQ(form->Document->FilePage->kind, TFileCodePage::Kind::Windows1251);
    const QString asked = file("asked.txt", "abc");
    ASSERT_TRUE(form->Document->OpenDocument(asked, &page("koi8-r")));
    EXPECT_EQ(form->Document->FilePage, &page("koi8-r"));
}

// Back to Windows-1251: a document that has text keeps its page; the next
// new one has Windows-1251.
TEST_F(NewTextPage, TheChoiceLeavesADocumentWithTextAlone) {
    choose("utf-8");
    typeAtEnd(QStringLiteral("x"));
    choose("windows-1251");
    EXPECT_EQ(form->Document->FilePage, &page("utf-8"));
    edit().SetModified(false);
    form->Document->NewDocument();
    EXPECT_EQ(form->Document->FilePage, &Windows1251Page());
    EXPECT_EQ(edit().Encoding(), TextEncoding::Windows1251);
}

TEST_F(NewTextPage, TheChoiceSurvivesARestartAndTheMenuShowsIt) {
    choose("utf-8");
    restart();
    EXPECT_EQ(&form->Document->NewTextPage(), &page("utf-8"));
    EXPECT_EQ(form->Document->FilePage, &page("utf-8")) << "the first start's untitled document";
    form->FilePageMenus->Update();
    QStringList checked;
    for (QAction *item : form->FilePageMenus->NewText->actions())
        if (item->isChecked())
            checked << item->objectName();
    EXPECT_EQ(checked, QStringList{QStringLiteral("utf-8")});
    choose("windows-1251");
    restart();
    EXPECT_EQ(&form->Document->NewTextPage(), &Windows1251Page());
}

// Under Windows-1251, the first Russian letter that goes into a file of
// plain ASCII brings the bar, once for the file; its button saves the file
// in UTF-8 from then on. Typing Latin letters says nothing.
TEST_F(NewTextPage, AnAsciiFileTakingRussianUnderWindows1251IsToldOnce) {
    const QString ascii = file("notes.txt", "Notes\r\n");
    ASSERT_TRUE(form->Document->OpenDocument(ascii));
    EXPECT_EQ(form->Document->FilePage, &Windows1251Page());
    typeAtEnd(QStringLiteral("more "));
    EXPECT_TRUE(bar().isHidden());
    typeAtEnd(kWord);
    ASSERT_FALSE(bar().isHidden());
    EXPECT_EQ(bar().Label->text(), form->UiStrings.str("ascii in win"));
    EXPECT_EQ(bar().Label->text().count(QLatin1Char('\n')), 0);
    bar().hide();
    typeAtEnd(kWord);
    EXPECT_TRUE(bar().isHidden()) << "said once";
    ASSERT_TRUE(form->Document->SaveCurrent());
    EXPECT_EQ(readBytes(ascii), "Notes\r\nmore " + kWinWord + kWinWord);

    // A new document is not a file that was ASCII: nothing is said.
    form->Document->NewDocument();
    typeAtEnd(kWord);
    EXPECT_TRUE(bar().isHidden());
    edit().SetModified(false);

    // Opened again: told again, and the button makes it UTF-8.
    ASSERT_TRUE(form->Document->OpenDocument(file("other.txt", "Other")));
    typeAtEnd(kWord);
    ASSERT_FALSE(bar().isHidden());
    bar().SaveInUtf8Button->click();
    EXPECT_TRUE(bar().isHidden());
    EXPECT_EQ(form->Document->FilePage, &page("utf-8"));
    EXPECT_EQ(edit().Encoding(), TextEncoding::Utf8);
    ASSERT_TRUE(form->Document->SaveCurrent());
    EXPECT_EQ(readBytes(work.filePath(QStringLiteral("other.txt"))), "Other" + kUtf8Word);
}
