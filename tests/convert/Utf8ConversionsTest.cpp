// The conversions over the text of a UTF-8 document: each character that
// Windows-1251 holds goes through them as its byte, the others stay, and the
// document stays UTF-8.
#include "support/OwnerFixture.h"

#include "convert/CodePageBar.h"
#include "convert/Conversions.h"
#include "codepage/Convert.h"
#include "codepage/Utf8.h"
#include "codepage/Utf8Through1251.h"

#include "support/Iconv.h"

#include <QPushButton>

#include <algorithm>

namespace {

using testsupport::runIconv;

std::string iconvOk(const char *from, const char *to, const std::string &bytes) {
    bool ok = false;
    const std::string out = runIconv(from, to, bytes, &ok);
    EXPECT_TRUE(ok) << from << " -> " << to;
    return out;
}
std::string win(const std::string &utf8) { return iconvOk("UTF-8", "CP1251", utf8); }

const std::string kProse = "Привет, мир! Как твои дела? Вот новый рабочий документ.\r\nВторой абзац идет тут.";
// Characters Windows-1251 lacks, which every command leaves as they are
// (and ASCII, which every conversion keeps).
const std::string kOthers = " → café 😀 ә 中";

class Utf8Conversions : public OwnerFixture {
protected:
    TConversions conversions{app, window, *editor, strings};
    void setUtf8(const std::string &text) {
        editor->SetEncoding(TextEncoding::Utf8);
        editor->SetText(text);
        editor->SetModified(false);
    }
};

// Russian text garbled by wrong readings, as a UTF-8 document holds it: the
// garbled characters themselves, written in UTF-8.
struct Garble {
    const char *name;
    std::string source;                                   // the text before it was garbled
    std::function<std::string(const std::string &)> made; // UTF-8 text to the garbled UTF-8 text
};
const Garble kGarbles[] = {
    {"UTF-8 read as Windows-1251 (РёР»Рё)", kProse, [](const std::string &u) { return WinToUtf8(u); }},
    // "в†’" for the arrow: back through Windows-1251 it could not go.
    {"UTF-8 read as Windows-1251, with characters Windows-1251 lacks", kProse + " → café ≈ 😀 中",
     [](const std::string &u) { return WinToUtf8(u); }},
    {"Windows-1251 read as KOI8-R", kProse, [](const std::string &u) { return iconvOk("KOI8-R", "UTF-8", win(u)); }},
    {"Windows-1251 read as Windows-1252 (Ïðèâåò)", kProse,
     [](const std::string &u) { return iconvOk("CP1252", "UTF-8", win(u)); }},
};
// Characters Windows-1251 lacks, written after the garbling: they stay.
const std::string kKept = " 😀 中";

TEST_F(Utf8Conversions, RepairMendsTheCharactersAndTheDocumentStaysUtf8) {
    for (const Garble &g : kGarbles) {
        SCOPED_TRACE(g.name);
        const std::string garbled = g.made(g.source) + kKept;
        setUtf8(garbled);
        dialogs.messages.clear();
        dialogs.messageAnswers.push_back(mb::IdYes);
        conversions.RepairGarbled();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_TRUE(dialogs.messages[0].text.endsWith(QString::fromUtf8("Привет, мир! Как твои дела? Вот новый рабочий документ.")))
            << dialogs.messages[0].text.toStdString();
        EXPECT_EQ(editor->Text(), g.source + kKept);
        EXPECT_EQ(editor->Encoding(), TextEncoding::Utf8);
        editor->Undo();
        EXPECT_EQ(editor->Text(), garbled) << "one undo step";
    }
}

// Garbled text beside words that were never garbled (Kazakh, whose letters
// Windows-1251 partly lacks, or Russian written right): the garbled words
// are repaired, the others stay as they are.
TEST_F(Utf8Conversions, RepairLeavesTheWordsBesideThatWereNeverGarbled) {
    const struct {
        const char *name;
        std::string before, after; // around the garbled prose
    } cases[] = {
        {"Kazakh before", "ÓÐ»ÑÐ¿Ð±Ð¸ ", ""},
        {"Kazakh after", "", " ÒÐ°Ð·Ð°Ò ÓÐ»ÑÐ¿Ð±Ð¸"},
        {"Russian before", "Ð¢ÐµÐºÑÑ: ", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string garbled = c.before + WinToUtf8(kProse) + c.after + kKept;
        setUtf8(garbled);
        dialogs.messages.clear();
        dialogs.messageAnswers.push_back(mb::IdYes);
        conversions.RepairGarbled();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].flags & mb::IconQuestion, unsigned(mb::IconQuestion)) << dialogs.messages[0].text.toStdString();
        EXPECT_EQ(editor->Text(), c.before + kProse + c.after + kKept);
        EXPECT_EQ(editor->Encoding(), TextEncoding::Utf8);
    }
}

TEST_F(Utf8Conversions, AGarbledUtf8FileOpensWithTheRepairOnTheBar) {
    // "РџСЂРёРІРµС‚" in a valid UTF-8 file: the bar offers the repair.
    const std::string garbled = WinToUtf8(kProse) + kKept;
    setUtf8(garbled);
    conversions.OfferCodePageConversion();
    ASSERT_FALSE(conversions.CodePageBar->isHidden());
    conversions.CodePageBar->ConvertButton->click();
    EXPECT_EQ(editor->Text(), kProse + kKept);
    EXPECT_EQ(editor->Encoding(), TextEncoding::Utf8);
}

TEST_F(Utf8Conversions, TextInUtf8NeedsNoBarAndNoRepair) {
    setUtf8(kProse + kOthers);
    conversions.OfferCodePageConversion();
    EXPECT_TRUE(conversions.CodePageBar->isHidden());
    dialogs.messageAnswers.push_back(mb::IdOk);
    conversions.RepairGarbled();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].flags, unsigned(mb::Ok | mb::IconInformation));
    EXPECT_EQ(editor->Text(), kProse + kOthers);
}

TEST_F(Utf8Conversions, ConvertTakesEachCharacterAsItsWindows1251Byte) {
    const std::string mir = win("мир");
    const struct {
        const char *name;
        TConversion convert;
        std::string text, expected;
    } cases[] = {
        {"Dos => Win", DosToWin, WinToUtf8(WinToDos(mir)) + kOthers, "мир" + kOthers},
        {"Win => Dos", WinToDos, "мир" + kOthers, WinToUtf8(WinToDos(mir)) + kOthers},
        {"KOI8-R => Win", KoiToWin, WinToUtf8(WinToKoi(mir)) + kOthers, "мир" + kOthers},
        {"UTF-8 => Win puts the sequences together", Utf8ToWin, WinToUtf8("мир") + kOthers, "мир" + kOthers},
        {"Win => UTF-8 takes them apart", WinToUtf8, "мир" + kOthers, WinToUtf8("мир") + kOthers},
        {"a stray byte stays", DosToWin, "\xFF" + WinToUtf8(WinToDos(mir)) + "\x80", "\xFF" "мир\x80"},
    };
    for (const auto &c : cases) {
        setUtf8(c.text);
        conversions.ConvertSelectionOrText(c.convert);
        EXPECT_EQ(editor->Text(), c.expected) << c.name;
        EXPECT_EQ(editor->Encoding(), TextEncoding::Utf8) << c.name;
        EXPECT_EQ(editor->SelStart(), 0) << c.name;
    }
}

// The whole text converted in place is one undo step giving the bytes back;
// where a character changes its length ("№" to DOS is a letter of two
// bytes) the lines after it start where the new text has them.
TEST_F(Utf8Conversions, ConvertOfTheWholeTextIsOneStepWhetherLengthsHoldOrNot) {
    for (const std::string &text : {kProse + "\r\n" + kProse + kOthers, "№ 1\r\n" + kProse + "\r\n№" + kOthers}) {
        setUtf8(text);
        const std::string before = editor->Text(); // the breaks as the document keeps them
        conversions.ConvertSelectionOrText(WinToDos);
        const std::string expected = ConvertUtf8Text(before, WinToDos);
        ASSERT_NE(expected, before);
        ASSERT_EQ(editor->Text(), expected);
        const int lines = int(std::count(expected.begin(), expected.end(), '\n')) + 1;
        ASSERT_EQ(editor->LineCount(), lines);
        for (int line = 1; line < lines; ++line) {
            const size_t start = size_t(editor->LineIndex(line));
            EXPECT_EQ(expected[start - 1], '\n') << line;
        }
        EXPECT_TRUE(editor->Modified());
        editor->Undo();
        EXPECT_EQ(editor->Text(), before);
        EXPECT_FALSE(editor->CanUndo());
        editor->Redo();
        EXPECT_EQ(editor->Text(), expected);
    }
}

TEST_F(Utf8Conversions, ConvertOfASelectionLeavesTheRest) {
    const std::string dos = WinToUtf8(WinToDos(win("мир")));
    setUtf8("→" + dos + "→");
    editor->SetSelStart(3);
    editor->SetSelLength(int(dos.size()));
    conversions.ConvertSelectionOrText(DosToWin);
    EXPECT_EQ(editor->Text(), "→мир→");
}

TEST_F(Utf8Conversions, DetectNamesThePageOfTheCharactersAndConverts) {
    const std::string koi = WinToUtf8(WinToKoi(win(kProse)));
    setUtf8(koi + kKept);
    dialogs.messageAnswers.push_back(mb::IdYes);
    conversions.Detect();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("KOI8-R"))) << dialogs.messages[0].text.toStdString();
    EXPECT_EQ(editor->Text(), kProse + kKept);
    EXPECT_EQ(editor->Encoding(), TextEncoding::Utf8);
}

} // namespace
