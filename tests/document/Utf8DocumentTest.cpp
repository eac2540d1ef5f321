// A Windows-1251 document meets a character it cannot hold, and the ways a
// document becomes UTF-8: the bar's two choices, Save in UTF-8, and a save in
// a one-byte page of a UTF-8 document.
#include "support/FormFixture.h"
#include "support/TempDir.h"

#include "codepage/FileCodePage.h"
#include "convert/Conversions.h"
#include "convert/Utf8OfferBar.h"
#include "document/StatusPanels.h"
#include "platform/StatusBar.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>

#include <random>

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
    press(0, Qt::NoModifier, QStringLiteral("中"));
    EXPECT_EQ(edit().Text(), kWin) << "more text waits with the first";
    bar().QuestionButton->click();
    EXPECT_EQ(edit().Text(), kWin + " ? ? \xC4\xE0?");
    EXPECT_EQ(edit().Encoding(), TextEncoding::Windows1251);
    // What the page holds never asks.
    press(0, Qt::NoModifier, QStringLiteral("Я"));
    EXPECT_TRUE(bar().isHidden());
    EXPECT_EQ(edit().Text(), kWin + " ? ? \xC4\xE0?\xDF");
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

namespace {

class Utf8StatusBar : public Utf8Documents {
protected:
    QString panel(int index) const { return form->StatusBar->PanelText(index); }
};

// The column counts characters, from wherever the caret comes to it; the
// size is the file's as it will be saved, in every page.
TEST_F(Utf8StatusBar, ColumnCountsCharactersAndSizeIsTheSavedFile) {
    showAndFocus();
    const std::string text = "\xEF\xBB\xBF" "ab\nП😀中é x\n";
    ASSERT_TRUE(form->Document->OpenDocument(file("u.txt", text)));
    ASSERT_EQ(edit().Encoding(), TextEncoding::Utf8);
    EXPECT_EQ(panel(TStatusPanels::Size), QStringLiteral("%1 bytes").arg(text.size()));
    EXPECT_EQ(panel(TStatusPanels::FilePage), QStringLiteral("UTF-8 with BOM"));
    // Line 2: П 😀 中 é blank x, at bytes 0, 2, 6, 9, 11, 12 of it.
    const int line2 = edit().LineIndex(1);
    const struct {
        int offset;
        const char *shown;
    } places[] = {{0, "2: 1"}, {2, "2: 2"}, {6, "2: 3"}, {13, "2: 7"}, {9, "2: 4"}, {11, "2: 5"}, {12, "2: 6"}, {0, "2: 1"}};
    for (const auto &p : places) {
        edit().SetSelStart(line2 + p.offset);
        EXPECT_EQ(panel(TStatusPanels::Caret), QString::fromLatin1(p.shown)) << p.offset;
    }
    // Typing at the caret moves the column on by what was typed.
    edit().SetSelStart(line2 + 13);
    press(0, Qt::NoModifier, QStringLiteral("ж"));
    EXPECT_EQ(panel(TStatusPanels::Caret), QStringLiteral("2: 8"));
    edit().SetSelStart(line2);
    press(0, Qt::NoModifier, QStringLiteral("😀"));
    EXPECT_EQ(panel(TStatusPanels::Caret), QStringLiteral("2: 2"));
    edit().SetSelStart(line2 + 4 + 13 + 2);
    EXPECT_EQ(panel(TStatusPanels::Caret), QStringLiteral("2: 9"));

    edit().SetModified(false);
    // Saved in KOI8-R, each character of "ab", "П x" and their breaks is one byte.
    ASSERT_TRUE(form->Document->OpenDocument(file("k.txt", "ab\n\xD0\x9F x\n")));
    form->Document->SaveIn(*FindFileCodePage("koi8-r"));
    EXPECT_EQ(panel(TStatusPanels::Size), QStringLiteral("7 bytes"));

    // File > New: Windows-1251, not the last file's page.
    edit().SetModified(false);
    form->Document->NewDocument();
    EXPECT_EQ(panel(TStatusPanels::FilePage), QStringLiteral("Windows-1251"));
    EXPECT_EQ(panel(TStatusPanels::Size), QStringLiteral("0 bytes"));
}

} // namespace

namespace {

// On a line of many checkpoints the column stays right through edits
// before, inside and after the places counted.
TEST_F(Utf8Documents, TheColumnOfALongLineFollowsEdits) {
    std::string line;
    std::u32string model;
    for (int i = 0; i < 90000; ++i) {
        const bool wide = i % 3 == 0;
        line += wide ? "😀" : "ж";
        model += wide ? U'😀' : U'ж';
    }
    ASSERT_TRUE(form->Document->OpenDocument(file("long.txt", "x\n" + line)));
    const int start = edit().LineIndex(1);
    const auto bytesBefore = [&](size_t chars) {
        const QByteArray b = QString::fromUcs4(model.data(), qsizetype(chars)).toUtf8();
        return int(b.size());
    };
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        const size_t at = random() % (model.size() + 1);
        if (round % 3 == 1) {
            // An edit somewhere on the line: a character in or out.
            const size_t where = random() % model.size();
            edit().SetSelStart(start + bytesBefore(where));
            edit().SetSelLength(bytesBefore(where + 1) - bytesBefore(where));
            edit().SetSelText(round % 2 ? "ю" : "");
            if (round % 2)
                model[where] = U'ю';
            else
                model.erase(where, 1);
        }
        const size_t caret = std::min(at, model.size());
        edit().SetSelStart(start + bytesBefore(caret));
        edit().SetSelLength(0);
        EXPECT_EQ(edit().CaretCharPos(), QPoint(int(caret), 1)) << round;
    }
}

} // namespace
