// A document keeps its file's code page: read in it, shown, saved back in it
// byte for byte, refused where it does not fit, and remembered for the file.
#include "codepage/Utf8.h"
#include "support/FormFixture.h"
#include "support/Iconv.h"
#include "support/TempDir.h"

#include "convert/CodePageBar.h"
#include "convert/Conversions.h"
#include "codepage/Convert.h"
#include "document/FilePageMenus.h"
#include "document/StatusPanels.h"
#include "codepage/FileCodePage.h"
#include "platform/StatusBar.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace {

// "Привет, мир!" and a second line, in Windows-1251.
const std::string kWin = "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0!\r\n\xC2\xF2\xEE\xF0\xE0\xFF \xF1\xF2\xF0\xEE\xEA\xE0.";

// The reference is to the entry the lookup finds, so the tests can compare addresses, as in
// FilePage == &page("utf-8"). That also tells apart two pages with one text encoding, such as
// "utf-8" and "utf-8-bom". The key must be a known one, as the pointer is dereferenced unchecked.
const TFileCodePage &page(const char *key) { return *FindFileCodePage(key); }

// The file's bytes of kWin-like text in a page.
std::string inPage(const TFileCodePage &p, const std::string &win) {
    std::string out;
    // Encode's result tests true when the text did not go into the page, so every character of win
    // has to exist in p. A failure is reported here but does not stop the test that called.
    EXPECT_FALSE(Encode(p, {win}, out));
    return out;
}

// Each test writes raw bytes to a file, opens it through the form's Document, then compares the
// editor's text, the page chosen and the bytes on disk. Form dialogs are answered from
// dialogs.messageAnswers, which must be filled in the order the questions will come, before the
// call that asks them.
class FilePages : public FormFixture {
protected:
    QTemporaryDir work;
    QString path(const char *name) const { return work.path() + QLatin1Char('/') + QLatin1String(name); }
    QString file(const char *name, const std::string &bytes) {
        writeBytes(path(name), bytes);
        return path(name);
    }
    // Fetched through form at each call and not kept, because a test may replace the form midway
    // with create().
    TCodePageBar &bar() { return *form->Conversions->CodePageBar; }
    QString panel(int index) { return form->StatusBar->PanelText(index); }
};

struct PageCase {
    const char *key;
    // Must equal the panel's text exactly, while the bar's label need only contain it.
    const char *shown; // the status bar's name
};

class EveryPage : public FilePages, public ::testing::WithParamInterface<PageCase> {};

TEST_P(EveryPage, AFileIsReadInItsPageAndSavedBackByteForByte) {
    const TFileCodePage &p = page(GetParam().key);
    // The expected file is made from kWin by the same encoder for each page, so one Windows-1251
    // text serves all cases. "П" is 0xCF in kWin and 0xF0 in the KOI8-R file.
    const std::string original = inPage(p, kWin);
    const QString doc = file("doc.txt", original);

    ASSERT_TRUE(form->Document->OpenDocument(doc));
    // In the document's encoding: a UTF-8 file's text is its own bytes.
    const std::string text = EncodingOf(p) == TextEncoding::Utf8 ? inPage(page("utf-8"), kWin) : kWin;
    // For "utf-8-bom" the expected text is made with the plain "utf-8" page: the mark at the front
    // of the file is not part of the editor's text, yet the save below has to put it back.
    EXPECT_EQ(edit().Text(), text);
    EXPECT_EQ(edit().Encoding(), EncodingOf(p));
    EXPECT_FALSE(edit().Modified());
    EXPECT_EQ(form->Document->FilePage, &p);
    EXPECT_EQ(panel(TStatusPanels::FilePage), QString::fromLatin1(GetParam().shown));
    EXPECT_FALSE(bar().isHidden()) << "the bar says which page was recognised";
    EXPECT_TRUE(bar().Label->text().contains(QString::fromLatin1(GetParam().shown)));

    // Saved as it stands: the very bytes that were opened.
    ASSERT_TRUE(form->Document->SaveCurrent());
    EXPECT_EQ(readBytes(doc), original);

    // Edited and saved: still in the page.
    edit().SetSelStart(edit().GetTextLen());
    // SetSelText takes bytes in the document's own encoding, so the same letter is two bytes in a
    // UTF-8 document and one in a Windows-1251 one.
    edit().SetSelText(EncodingOf(p) == TextEncoding::Utf8 ? "\r\n\xD0\xAF" : "\r\n\xDF"); // "Я"
    ASSERT_TRUE(form->Document->SaveCurrent());
    // The whole text is encoded afresh for the comparison, not the addition alone, so a page with
    // a mark has it once, at the front.
    EXPECT_EQ(readBytes(doc), inPage(p, kWin + "\r\n\xDF"));
}

INSTANTIATE_TEST_SUITE_P(Pages, EveryPage,
                         ::testing::Values(PageCase{"koi8-r", "KOI8-R"}, PageCase{"cp866", "DOS (CP866)"},
                                           PageCase{"utf-8", "UTF-8"}, PageCase{"utf-8-bom", "UTF-8 with BOM"}),
                         [](const auto &info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "utf-8-bom" becomes "utf_8_bom". The names must also stay
                             // distinct after the change.
                             std::string name = info.param.key;
                             for (char &c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

TEST_F(FilePages, TheBarsButtonShowsTheFilesBytesAsWindows1251) {
    const std::string koi = WinToKoi(kWin);
    ASSERT_TRUE(form->Document->OpenDocument(file("koi.txt", koi)));
    ASSERT_EQ(edit().Text(), kWin);
    // The click reads the file again in another page and converts nothing: the editor now holds
    // the KOI8-R bytes unchanged, each taken for a Windows-1251 character. Hence the document is
    // unmodified.
    bar().ConvertButton->click();
    EXPECT_EQ(edit().Text(), koi);
    EXPECT_EQ(form->Document->FilePage, &Windows1251Page());
    EXPECT_FALSE(edit().Modified());
    EXPECT_FALSE(edit().CanUndo()) << "read again: the history starts afresh";
    EXPECT_EQ(panel(TStatusPanels::FilePage), QStringLiteral("Windows-1251"));
}

// A UTF-8 file is a UTF-8 document whatever its characters, its bytes as
// they are; pure ASCII stays a one-byte document.
TEST_F(FilePages, AUtf8FileIsAUtf8DocumentWhateverItsCharacters) {
    // "мир" then CJK "中", an arrow and an emoji.
    const std::string utf8 = "\xD0\xBC\xD0\xB8\xD1\x80 \xE2\x86\x92\n\xD0\xBC\xD0\xB8\xE4\xB8\xAD \xF0\x9F\x98\x80";
    // Both settings must give the same result: RecognisePages has no say over this UTF-8 file,
    // unlike a KOI8-R one, which is read as Windows-1251 when it is off.
    for (const bool recognise : {true, false}) {
        form->Document->RecognisePages = recognise;
        ASSERT_TRUE(form->Document->OpenDocument(file("u.txt", utf8)));
        EXPECT_EQ(edit().Text(), utf8);
        EXPECT_EQ(edit().Encoding(), TextEncoding::Utf8);
        EXPECT_EQ(form->Document->FilePage, &page("utf-8"));
        ASSERT_TRUE(form->Document->SaveDocument(form->Document->CurrentFileName));
        EXPECT_EQ(readBytes(form->Document->CurrentFileName.name()), utf8);
    }
    ASSERT_TRUE(form->Document->OpenDocument(file("a.txt", "plain ASCII\n")));
    // ASCII bytes are the same in either encoding, so the page comes from the choice for new text,
    // which is Windows-1251 unless the user changes it.
    EXPECT_EQ(edit().Encoding(), TextEncoding::Windows1251);
    EXPECT_EQ(form->Document->FilePage, &Windows1251Page());
    form->Document->NewDocument();
    EXPECT_EQ(edit().Encoding(), TextEncoding::Windows1251);
}

TEST_F(FilePages, ASaveInAPageThatCannotHoldACharacterWritesNothingAndPointsAtIt) {
    const std::string koi = WinToKoi(kWin);
    const QString doc = file("koi.txt", koi);
    ASSERT_TRUE(form->Document->OpenDocument(doc));
    // "№" (Windows-1251 0xB9) has no place in KOI8-R; typed on line 2.
    edit().SetSelStart(int(kWin.find("\r\n")) + 2 + 3);
    edit().SetSelText("\xB9");
    dialogs.messageAnswers.push_back(mb::IdYes);
    // Moves the caret away from the typed sign, so that finding it at 17 afterwards proves the
    // answer Yes took it there.
    edit().SetSelStart(0);
    EXPECT_FALSE(form->Document->SaveCurrent());
    EXPECT_EQ(readBytes(doc), koi) << "the file keeps its old bytes";
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const QString message = dialogs.messages[0].text;
    EXPECT_TRUE(message.contains(QStringLiteral("KOI8-R: 1 characters do not fit"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("line 2, column 4"))) << message.toStdString();
    EXPECT_EQ(edit().SelStart(), int(kWin.find("\r\n")) + 5) << "Yes goes to it";
    EXPECT_EQ(edit().SelText(), "\xB9");
    EXPECT_TRUE(edit().Modified());
}

TEST_F(FilePages, SaveInWindows1251WritesTheConvertedFile) {
    const QString doc = file("dos.txt", WinToDos(kWin));
    ASSERT_TRUE(form->Document->OpenDocument(doc));
    // SaveIn changes the page the document will be written in and marks it modified; the converted
    // bytes reach the disk with SaveCurrent.
    form->Document->SaveIn(Windows1251Page());
    EXPECT_TRUE(edit().Modified()) << "so Save is offered";
    EXPECT_EQ(panel(TStatusPanels::FilePage), QStringLiteral("Windows-1251"));
    ASSERT_TRUE(form->Document->SaveCurrent());
    EXPECT_EQ(readBytes(doc), kWin);
}

TEST_F(FilePages, ReadAsAsksFirstAndRefusesAPageThatIsNotLossless) {
    const QString doc = file("w.txt", kWin);
    form->Document->RecognisePages = false;
    ASSERT_TRUE(form->Document->OpenDocument(doc));
    // The change is what makes ReadAs ask, since reading the file again would lose it. The caret
    // is at the start after opening, so the text becomes "x" + kWin.
    edit().SetSelText("x");

    dialogs.messageAnswers.push_back(mb::IdNo);
    EXPECT_FALSE(form->Document->ReadAs(page("koi8-r")));
    EXPECT_EQ(edit().Text(), "x" + kWin) << "No keeps the changes";

    // Windows-1251 bytes are not UTF-8: refused, the text stays.
    dialogs.messageAnswers.push_back(mb::IdYes);
    // Two answers are needed this time: Yes to giving up the changes, then OK to the message that
    // the page was refused. The refusal comes after the consent, so the changes must survive a Yes
    // as well.
    dialogs.messageAnswers.push_back(mb::IdOk);
    EXPECT_FALSE(form->Document->ReadAs(page("utf-8")));
    EXPECT_EQ(edit().Text(), "x" + kWin);
    EXPECT_TRUE(dialogs.messages.back().text.startsWith(QStringLiteral("The file cannot be read as UTF-8.")));

    dialogs.messageAnswers.push_back(mb::IdYes);
    EXPECT_TRUE(form->Document->ReadAs(page("koi8-r")));
    // The bytes come from the disk, not from the editor, so the typed "x" is gone and kWin alone
    // is interpreted as KOI8-R.
    EXPECT_EQ(edit().Text(), KoiToWin(kWin));
    EXPECT_FALSE(edit().Modified());
    EXPECT_EQ(form->Document->FilePage, &page("koi8-r"));
}

TEST_F(FilePages, WithRecognitionOffAFileIsReadAsWindows1251AndTheBarOffersTheConversion) {
    form->Document->RecognisePages = false;
    const std::string koi = WinToKoi(kWin);
    ASSERT_TRUE(form->Document->OpenDocument(file("koi.txt", koi)));
    EXPECT_EQ(edit().Text(), koi);
    EXPECT_EQ(form->Document->FilePage, &Windows1251Page());
    ASSERT_FALSE(bar().isHidden());
    // With recognition on, the bar reports a page already applied and its button goes back to the
    // raw bytes; here the raw bytes are shown and the button goes the other way.
    EXPECT_EQ(bar().ConvertButton->text(), QStringLiteral("Convert to Windows-1251"));
}

TEST_F(FilePages, DetectOffersReadAsForAnUnmodifiedFileAndConvertsOtherwise) {
    form->Document->RecognisePages = false;
    const std::string koi = WinToKoi(kWin);
    ASSERT_TRUE(form->Document->OpenDocument(file("koi.txt", koi)));
    // Yes has the unmodified file read again in the detected page. That is why the text changes
    // while Modified stays false and FilePage becomes KOI8-R, where a conversion would be an edit.
    dialogs.messageAnswers.push_back(mb::IdYes);
    form->EditConvertDetect->Execute();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.endsWith(QStringLiteral("Read the file as KOI8-R?")));
    EXPECT_EQ(edit().Text(), kWin);
    EXPECT_FALSE(edit().Modified());
    EXPECT_EQ(form->Document->FilePage, &page("koi8-r"));
}

TEST_F(FilePages, ThePageCaretAndViewComeBackAfterARestart) {
    std::string lines;
    // Each pass adds 30 bytes, 28 of kWin and a line break, so the text is 9000 bytes. The caret
    // set below at 4500 is 150 whole passes in, at the start of a line and never inside a CR LF
    // pair.
    for (int i = 0; i < 300; ++i)
        lines += kWin + "\r\n";
    const QString doc = file("long.txt", WinToDos(lines));
    ASSERT_TRUE(form->Document->OpenDocument(doc));
    ASSERT_EQ(form->Document->FilePage, &page("cp866"));
    // The file goes from DOS to KOI8-R so that the page remembered differs from the one it was
    // first opened in.
    form->Document->SaveIn(page("koi8-r"));
    ASSERT_TRUE(form->Document->SaveCurrent());
    edit().SetSelStart(int(lines.size() / 2));
    const int caret = edit().SelStart();
    // Closed the way a user closes it, the query first and then the close, so that the page and
    // caret are kept for the form created next.
    ASSERT_TRUE(form->FormCloseQuery());
    form->FormClose();

    create({QStringLiteral("quillery")});
    // Recognition would say DOS (the file is KOI8-R now, and would be read
    // so too); the page remembered is what counts.
    ASSERT_TRUE(form->Document->OpenDocument(doc));
    EXPECT_EQ(form->Document->FilePage, &page("koi8-r"));
    EXPECT_EQ(edit().Text(), lines);
    EXPECT_EQ(edit().SelStart(), caret);
    EXPECT_TRUE(bar().isHidden()) << "a page chosen for the file needs no word";
}

TEST_F(FilePages, TheLineBreakPanelShowsTheStyleAndChangesIt) {
    ASSERT_TRUE(form->Document->OpenDocument(file("lf.txt", "a\nb\n")));
    EXPECT_EQ(panel(TStatusPanels::LineBreaks), QStringLiteral("LF"));
    // Changes the breaks already in the text, not just those typed later: both LFs are CR LF in
    // the saved file. The panel follows at once, before the save.
    form->Document->SetLineBreaks(LineBreak::CrLf);
    EXPECT_EQ(panel(TStatusPanels::LineBreaks), QStringLiteral("CR LF"));
    EXPECT_TRUE(edit().Modified());
    ASSERT_TRUE(form->Document->SaveCurrent());
    EXPECT_EQ(readBytes(path("lf.txt")), "a\r\nb\r\n");
}

TEST_F(FilePages, TheRecentFilesMenuListsOpenedFilesNewestFirst) {
    const QString a = file("a.txt", kWin), b = file("b.txt", kWin);
    ASSERT_TRUE(form->Document->OpenDocument(a));
    ASSERT_TRUE(form->Document->OpenDocument(b));
    QMenu *recent = form->FilePageMenus->Recent;
    // The menu may hold other items too, so only a minimum is required; without it the two indexed
    // reads below could run past the end.
    ASSERT_GE(recent->actions().size(), 2);
    EXPECT_TRUE(recent->actions()[0]->text().endsWith(QStringLiteral("b.txt")));
    EXPECT_TRUE(recent->actions()[1]->text().endsWith(QStringLiteral("a.txt")));
    QFile::remove(a);
    // Whether a listed file still exists is looked at when the menu is updated, so the removal
    // shows only after this call. The missing file keeps its place, disabled.
    form->FilePageMenus->UpdateRecent();
    EXPECT_FALSE(recent->actions()[1]->isEnabled()) << "a file that is gone is not offered";
    recent->actions()[0]->trigger();
    EXPECT_EQ(form->Document->CurrentFileName.name(), b);
}

// Files garbled by wrong readings, as they come: the detector may take them
// for text in a page, but they are read as Windows-1251 and the bar offers
// the repair, in the words of Edit > Convert > Repair garbled text. A file
// that is valid UTF-8 is a UTF-8 document of its bytes, garbled or not.
TEST_F(FilePages, AGarbledFileIsReadAsItIsAndTheBarOffersItsRepair) {
    using testsupport::runIconv;
    // This text has no capital "И": its second UTF-8 byte, 0x98, has no character in Windows-1251,
    // and the row that reads these bytes as CP1251 could not be converted.
    const std::string prose = "Привет, мир! Как твои дела? Вот новый рабочий документ.\r\nВторой абзац идет тут.";
    const std::string win = runIconv("UTF-8", "CP1251", prose);
    // Each row redoes a wrong reading with iconv: the first argument is the page wrongly assumed,
    // the second the one saved in. In "koi.txt" the "П" of win, 0xCF, is taken for KOI8-R "о" and
    // written as 0xEE.
    const struct {
        const char *name;
        std::string bytes;
        const char *story;
    } cases[] = {
        {"1252.txt", runIconv("CP1252", "UTF-8", win),
         "Text in Windows-1251 that was read as Windows-1252 and saved as UTF-8."},
        {"utf8twice.txt", runIconv("CP1251", "UTF-8", prose),
         "Text in UTF-8 that was read as Windows-1251 and saved as UTF-8."},
        {"koi.txt", runIconv("KOI8-R", "CP1251", win), "Text in Windows-1251 that was read as KOI8-R."},
        {"utf8koi.txt", runIconv("KOI8-R", "UTF-8", prose),
         "Text in UTF-8 that was read as KOI8-R and saved as UTF-8."},
    };
    // The focus check after the repair can hold only if the form is shown and active.
    showAndFocus();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        ASSERT_TRUE(form->Document->OpenDocument(file(c.name, c.bytes)));
        EXPECT_EQ(edit().Text(), c.bytes);
        // The three rows saved as UTF-8 end here, whatever their characters look like. Only
        // "koi.txt" goes on to the repair, as its runs of bytes from 0xC0 up cannot be UTF-8.
        if (IsUtf8Text(c.bytes)) {
            EXPECT_EQ(form->Document->FilePage, &page("utf-8"));
            EXPECT_EQ(edit().Encoding(), TextEncoding::Utf8);
            continue;
        }
        EXPECT_EQ(form->Document->FilePage, &Windows1251Page());
        ASSERT_FALSE(bar().isHidden());
        EXPECT_EQ(bar().Label->text(), QString::fromUtf8(c.story));
        EXPECT_EQ(bar().ConvertButton->text(), QStringLiteral("Repair"));
        bar().ConvertButton->click();
        EXPECT_TRUE(bar().isHidden());
        EXPECT_EQ(edit().Text(), win);
        EXPECT_TRUE(edit().Modified());
        EXPECT_TRUE(edit().hasFocus());
        // The repair is an ordinary edit of the text, so one Undo brings the garbled bytes back,
        // whereas reading in another page starts the history afresh.
        edit().Undo();
        EXPECT_EQ(edit().Text(), c.bytes);
        // Leaves nothing to save, so the next open has no changes to ask about; no answer is
        // queued for such a question.
        edit().SetModified(false);
    }
    // Text that is simply in another page is still read in it.
    ASSERT_TRUE(form->Document->OpenDocument(file("utf8.txt", prose)));
    EXPECT_EQ(edit().Text(), prose);
    EXPECT_EQ(form->Document->FilePage, &page("utf-8"));
}

} // namespace
