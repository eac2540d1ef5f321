// The conversions object on a bare window: the bar above the editor and the
// commands over its text, no menus.
#include "support/OwnerFixture.h"

#include "convert/CodePageBar.h"
#include "convert/Conversions.h"
#include "codepage/Convert.h"

#include "support/Iconv.h"

#include <QLabel>
#include <QPushButton>

namespace {

// "Привет, мир!" and a second line, in Windows-1251.
const std::string kWin = "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0!\r\n\xC2\xF2\xEE\xF0\xE0\xFF \xF1\xF2\xF0\xEE\xEA\xE0.";

// The base class supplies app, window, editor and strings. The member below is built from them
// before SetUp runs and dereferences editor there, so the base constructor must already have made
// the editor. As a member of the derived class it is also destroyed before what it refers to.
class ConversionsOwner : public OwnerFixture {
protected:
    TConversions conversions{app, window, *editor, strings};
};

using testsupport::runIconv;

// Russian prose whose letters every garble below survives in iconv, and a
// second line.
const std::string kProse = "Привет, мир! Как твои дела? Вот новый рабочий документ.";
const std::string kProseLine2 = "Второй абзац идет тут.";

// Re-encodes bytes through iconv. A failed conversion marks the test as failed and names the two
// pages, but does not stop it: the caller goes on with whatever came back. It holds a gtest
// expectation, so the table below calls it from lambdas that run inside a test, not while the
// table is being built.
std::string iconvOk(const char *from, const char *to, const std::string &bytes) {
    bool ok = false;
    const std::string out = runIconv(from, to, bytes, &ok);
    EXPECT_TRUE(ok) << from << " -> " << to;
    return out;
}
// The sources here are UTF-8 and the editor's clean text is Windows-1251 with one byte for a
// letter, so expected texts and offsets are taken from this result: "мир" is 6 bytes before and 3
// after.
std::string win(const std::string &utf8) { return iconvOk("UTF-8", "CP1251", utf8); }

// A text as the editor holds it after wrong readings, and what the repair
// says of it. made(text in UTF-8) gives the garbled bytes. barNames: the
// page the code-page bar names instead of offering the repair, when the
// garble is no more than text in that page. barSays: the bar's shorter
// sentence, when the story is its tooltip's.
struct GarbleCase {
    // Compared letter by letter with the start of the repair's question, so it ends in a full stop
    // and " Repair it?" follows directly.
    const char *story;
    // A function and not ready bytes, because the two tests that walk the table garble different
    // texts: one puts a Latin line in front, the other does not.
    std::function<std::string(const std::string &)> made;
    // Null when the bar must offer the repair.
    const char *barNames = nullptr;
    // Null when the bar shows the story whole; its detail must then be empty.
    const char *barSays = nullptr;
};

// In iconvOk's arguments the first page is the wrong reading and the second is how the result was
// stored. "П" is CF in Windows-1251; read as Windows-1252 it is "Ï", stored in UTF-8 as C3 8F. The
// last case reads those two bytes as Windows-1251, "ГЏ", and stores D0 93 D0 8F. UTF-8 read as
// Windows-1251 changes no byte, since the editor holds Windows-1251 anyway, hence the lambda that
// returns its argument.
const GarbleCase kGarbles[] = {
    {"Text in Windows-1251 that was read as Windows-1252 and saved as UTF-8.",
     [](const std::string &u) { return iconvOk("CP1252", "UTF-8", win(u)); }},
    {"Text in UTF-8 that was read as Windows-1251.", [](const std::string &u) { return u; }, "UTF-8"},
    {"Text in Windows-1251 that was read as KOI8-R.", [](const std::string &u) { return iconvOk("KOI8-R", "CP1251", win(u)); }},
    {"Text in UTF-8 that was read as KOI8-R and saved as UTF-8.",
     [](const std::string &u) { return iconvOk("KOI8-R", "UTF-8", u); }},
    {"Text in DOS (CP866) that was read as Windows-1251.", [](const std::string &u) { return iconvOk("UTF-8", "CP866", u); },
     "DOS (CP866)"},
    {"Text in UTF-8 that was read as Windows-1251 and saved as UTF-8.",
     [](const std::string &u) { return iconvOk("CP1251", "UTF-8", u); }},
    {"Text in Windows-1251 that was read as Windows-1252 and saved as UTF-8, then read as Windows-1251 and saved as "
     "UTF-8.",
     [](const std::string &u) { return iconvOk("CP1251", "UTF-8", iconvOk("CP1252", "UTF-8", win(u))); }, nullptr,
     "Text in Windows-1251, garbled by several wrong readings."},
};

// Nothing is called on conversions here: its constructor alone must have put the editor and the
// bar into a common central widget.
TEST_F(ConversionsOwner, TheBarTakesTheEditorsPlaceBelowItInTheWindow) {
    EXPECT_NE(window.centralWidget(), editor);
    EXPECT_TRUE(window.centralWidget()->isAncestorOf(editor));
    EXPECT_TRUE(window.centralWidget()->isAncestorOf(conversions.CodePageBar));
    // isHidden tells the widget's own state even in a window that is not on screen, where
    // isVisible would be false for a bar that was offered too.
    EXPECT_TRUE(conversions.CodePageBar->isHidden());
}

TEST_F(ConversionsOwner, TheBarsConvertTurnsTheWholeTextBackInOneUndoStep) {
    const std::string koi = WinToKoi(kWin);
    editor->SetText(koi);
    editor->SetModified(false);
    conversions.OfferCodePageConversion();
    ASSERT_FALSE(conversions.CodePageBar->isHidden());
    EXPECT_EQ(conversions.BarCodePage, CodePage::Koi8r);
    // Selected after the offer and before the click, so a conversion that looked at the selection
    // would change two bytes and leave the rest in KOI8-R.
    editor->SetSelStart(3);
    editor->SetSelLength(2);
    conversions.CodePageBar->ConvertButton->click();
    EXPECT_EQ(editor->Text(), kWin) << "the whole text, whatever was selected";
    editor->Undo();
    EXPECT_EQ(editor->Text(), koi);
}

// The bar starts hidden, so this checks that the offer does not bring it up for text already in
// the target page.
TEST_F(ConversionsOwner, TextInWindows1251NeedsNoBar) {
    editor->SetText(kWin);
    conversions.OfferCodePageConversion();
    EXPECT_TRUE(conversions.CodePageBar->isHidden());
}

TEST_F(ConversionsOwner, ASelectionIsConvertedAloneAndTheRestStays) {
    // "мир" is EC E8 F0 in Windows-1251 and AC A8 E0 in CP866: three bytes either way, selected
    // from offset 2.
    const std::string dos = WinToDos("\xEC\xE8\xF0");
    editor->SetText("ab" + dos + "cd");
    editor->SetSelStart(2);
    editor->SetSelLength(int(dos.size()));
    conversions.ConvertSelectionOrText(DosToWin);
    // The literal is split because a hex escape takes in the hex digits after it: "c" and "d"
    // would become part of the number.
    EXPECT_EQ(editor->Text(), "ab\xEC\xE8\xF0" "cd");
}

TEST_F(ConversionsOwner, DetectOnWindows1251SaysSoAndChangesNothing) {
    editor->SetText(kWin);
    // The answer has to be queued before the call, since the message is shown and answered inside
    // Detect.
    dialogs.messageAnswers.push_back(mb::IdOk);
    conversions.Detect();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // An OK button and no question: there is nothing to convert.
    EXPECT_EQ(dialogs.messages[0].flags, unsigned(mb::Ok | mb::IconInformation));
    EXPECT_EQ(editor->Text(), kWin);
}

TEST_F(ConversionsOwner, RepairSaysWhatItFoundShowsTheLineAndUndoesEachChainInOneStep) {
    // One expected text for the whole table, as each garble starts from the same prose.
    const std::string clean = win("Latin only\r\n" + kProse + "\r\n" + kProseLine2);
    for (const GarbleCase &c : kGarbles) {
        SCOPED_TRACE(c.story);
        // The Latin first line is the same bytes in all these pages, so no repair changes it. The
        // question must pass over it and quote the second line, kProse.
        const std::string garbled = c.made("Latin only\r\n" + kProse + "\r\n" + kProseLine2);
        editor->SetText(garbled);
        editor->SetModified(false);
        // A caret with no selection, so the repair takes the whole text. Being away from 0, it
        // also shows that the repair moves the caret to the start.
        editor->SetSelStart(5);
        // Emptied on each pass, so the count of one below is for this repair alone.
        dialogs.messages.clear();
        dialogs.messageAnswers.push_back(mb::IdYes);
        conversions.RepairGarbled();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].flags, unsigned(mb::YesNo | mb::IconQuestion));
        // The story, then the first line with letters as it will read.
        EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8(c.story) +
                                                 QStringLiteral(" Repair it? The first line will read:\n\n") +
                                                 QString::fromUtf8(kProse));
        EXPECT_EQ(editor->Text(), clean);
        EXPECT_TRUE(editor->Modified());
        EXPECT_EQ(editor->SelStart(), 0);
        EXPECT_EQ(editor->SelLength(), 0);
        editor->Undo();
        EXPECT_EQ(editor->Text(), garbled) << "one undo step";
    }
}

TEST_F(ConversionsOwner, RepairOfASelectionLeavesTheRestAsItIs) {
    // A garbled quote inside Windows-1251 text: the whole text is in no one
    // reading, the selection is.
    const std::string before = win("Он написал: «");
    const std::string garbled = iconvOk("CP1252", "UTF-8", win(kProse));
    const std::string after = win("» и ушёл.");
    editor->SetText(before + garbled + after);
    // Offsets are in bytes of the text as held: "Он написал: «" is 13 letters and so 13 bytes, and
    // the garbled part starts at 13.
    editor->SetSelStart(int(before.size()));
    editor->SetSelLength(int(garbled.size()));
    dialogs.messageAnswers.push_back(mb::IdYes);
    conversions.RepairGarbled();
    EXPECT_EQ(editor->Text(), before + win(kProse) + after);
    editor->Undo();
    EXPECT_EQ(editor->Text(), before + garbled + after);

    // With nothing selected the same text has nothing to repair.
    editor->SetSelLength(0);
    dialogs.messageAnswers.push_back(mb::IdOk);
    conversions.RepairGarbled();
    // The last message, because the first repair's question is still in the list.
    EXPECT_EQ(dialogs.messages.back().text,
              QStringLiteral("Nothing to repair: the text does not look garbled, or it cannot tell how."));
    EXPECT_EQ(editor->Text(), before + garbled + after);
}

TEST_F(ConversionsOwner, RepairAnsweredNoChangesNothing) {
    const std::string garbled = kProse; // UTF-8 read as Windows-1251
    editor->SetText(garbled);
    editor->SetModified(false);
    dialogs.messageAnswers.push_back(mb::IdNo);
    conversions.RepairGarbled();
    EXPECT_EQ(editor->Text(), garbled);
    EXPECT_FALSE(editor->Modified());
    // A refused repair must not leave an empty undo step behind.
    EXPECT_FALSE(editor->CanUndo());
}

TEST_F(ConversionsOwner, CleanTextHasNothingToRepair) {
    // The line in capitals is a trap: Windows-1251 has its capitals at C0 to DF, where KOI8-R has
    // small letters, so the line would also read as lower-case text in KOI8-R.
    const std::string cases[] = {"", "Plain English text.\r\n", win(kProse + "\r\n" + kProseLine2),
                                 win("ЗАКОН ЗООПАРКОВ И МУЗЕЕВ")};
    for (const std::string &text : cases) {
        SCOPED_TRACE(text);
        editor->SetText(text);
        editor->SetModified(false);
        dialogs.messages.clear();
        dialogs.messageAnswers.push_back(mb::IdOk);
        conversions.RepairGarbled();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].flags, unsigned(mb::Ok | mb::IconInformation));
        EXPECT_EQ(dialogs.messages[0].text,
                  QStringLiteral("Nothing to repair: the text does not look garbled, or it cannot tell how."));
        EXPECT_EQ(editor->Text(), text);
        EXPECT_FALSE(editor->Modified());
        EXPECT_FALSE(editor->CanUndo());
    }
}

TEST_F(ConversionsOwner, ARepairThatWouldLoseALaterPartIsRefused) {
    // UTF-8 read as Windows-1251 for 64 KB and more, then a byte that is no
    // UTF-8: the search sees only the start, the repair would drop the byte.
    std::string text;
    // Goes at least 100 bytes past the sample, so the stray byte added after the loop lies outside
    // what the search looks at.
    while (text.size() < RepairSampleLimit + 100)
        text += kProse + "\r\n";
    // FF occurs in no UTF-8 text, so the last step of the repair cannot convert it.
    text += "\xFF";
    editor->SetText(text);
    dialogs.messageAnswers.push_back(mb::IdOk);
    conversions.RepairGarbled();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The user is told and not asked: the check over the full text comes before any question.
    EXPECT_EQ(dialogs.messages[0].flags, unsigned(mb::Ok | mb::IconInformation));
    EXPECT_EQ(editor->Text(), text);
}

TEST_F(ConversionsOwner, TheBarOffersTheRepairOfAFileInNoSinglePage) {
    for (const GarbleCase &c : kGarbles) {
        SCOPED_TRACE(c.story);
        const std::string garbled = c.made(kProse + "\r\n" + kProseLine2);
        editor->SetText(garbled);
        editor->SetModified(false);
        conversions.OfferCodePageConversion();
        ASSERT_FALSE(conversions.CodePageBar->isHidden());
        // With a page name the garble is plain text in that page, and the bar offers the ordinary
        // conversion. Otherwise it offers the repair and tells the story, on the bar itself or,
        // when barSays is set, in the tooltip.
        if (c.barNames) {
            EXPECT_EQ(conversions.CodePageBar->Label->text(),
                      QStringLiteral("The text looks like %1.").arg(QLatin1String(c.barNames)));
            EXPECT_EQ(conversions.CodePageBar->ConvertButton->text(), QStringLiteral("Convert to Windows-1251"));
        } else if (c.barSays) {
            EXPECT_EQ(conversions.CodePageBar->Label->text(), QString::fromUtf8(c.barSays));
            EXPECT_EQ(conversions.CodePageBar->Label->Detail(), QString::fromUtf8(c.story));
            EXPECT_EQ(conversions.CodePageBar->ConvertButton->text(), QStringLiteral("Repair"));
        } else {
            EXPECT_EQ(conversions.CodePageBar->Label->text(), QString::fromUtf8(c.story));
            EXPECT_TRUE(conversions.CodePageBar->Label->Detail().isEmpty()) << "the story is whole on the bar";
            EXPECT_EQ(conversions.CodePageBar->ConvertButton->text(), QStringLiteral("Repair"));
        }
        EXPECT_EQ(conversions.CodePageBar->KeepButton->text(), QStringLiteral("Keep as it is"));
        editor->SetSelStart(2);
        editor->SetSelLength(3);
        // The one button runs whichever was offered, and both ways must end in the same
        // Windows-1251 bytes.
        conversions.CodePageBar->ConvertButton->click();
        EXPECT_TRUE(conversions.CodePageBar->isHidden());
        EXPECT_EQ(editor->Text(), win(kProse + "\r\n" + kProseLine2)) << "the whole text, whatever was selected";
        editor->Undo();
        EXPECT_EQ(editor->Text(), garbled);
    }
}

} // namespace
