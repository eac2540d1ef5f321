// Edit > Convert > Switch keyboard layout and Transliterate, through the
// window: the keys, the selection or the word before the caret, one undo
// step, and what the status bar says.

#include "support/FormFixture.h"

#include "codepage/Cp1251.h"
#include "convert/Conversions.h"
#include "platform/StatusBar.h"

#include <QTest>

namespace {

// Windows-1251 bytes of UTF-8 source text.
std::string w(const char *utf8) { return cp1251::encode(QString::fromUtf8(utf8)); }

// Texts go into the editor as raw bytes, so selection offsets and lengths count bytes. In the
// Windows-1251 tests a letter is one byte and a layout switch keeps the length, while in the UTF-8
// test at the end a Cyrillic letter takes two.
class LetterConversions : public FormFixture {};

TEST_F(LetterConversions, ShiftPauseSwitchesTheSelectionAndBackAndOneUndoTakesTheLast) {
    showAndFocus();
    // Punctuation shares keys with letters: in "k.,k." the point is ю and the comma is б, which
    // gives "люблю", and the question mark after "vbh" is the Russian comma. The exclamation mark
    // is the same in both.
    const std::string typed = "Ghbdtn vbh? Z dfc k.,k.!";
    const std::string meant = w("Привет мир, Я вас люблю!");
    edit().SetText("> " + typed + "\r\n");
    edit().ClearUndo();
    // Offset 2 leaves "> " outside the selection, and the length leaves out the line break, so the
    // comparison also shows that neither is touched.
    edit().SetSelStart(2);
    edit().SetSelLength(int(typed.size()));
    QTest::keyClick(&edit(), Qt::Key_Pause, Qt::ShiftModifier);
    EXPECT_EQ(edit().Text(), "> " + meant + "\r\n");
    EXPECT_EQ(edit().SelStart(), 2);
    EXPECT_EQ(edit().SelLength(), int(meant.size())) << "selected again, for the key to give it back";
    EXPECT_EQ(form->StatusBar->currentMessage(), "Typed again in the Russian layout.");
    // The second press relies on the selection left by the first. The direction comes from the
    // text, which is now Cyrillic, so the same key goes back to Latin.
    QTest::keyClick(&edit(), Qt::Key_Pause, Qt::ShiftModifier);
    EXPECT_EQ(edit().Text(), "> " + typed + "\r\n");
    EXPECT_EQ(form->StatusBar->currentMessage(), "Typed again in the English layout.");
    // Two presses made two steps: this takes back the second press and leaves the Cyrillic text,
    // and the next Undo takes back the first.
    edit().Undo();
    EXPECT_EQ(edit().Text(), "> " + meant + "\r\n");
    edit().Undo();
    EXPECT_EQ(edit().Text(), "> " + typed + "\r\n");
}

TEST_F(LetterConversions, WithoutASelectionTheWordBeforeTheCaretAlone) {
    showAndFocus();
    // Blanks between the word and the caret are stepped over and kept, a line break is not
    // crossed, and "Руддщ" shows that the direction follows the word itself and not the text
    // around it.
    const struct {
        const char *text; // UTF-8; the caret at its end
        const char *expected;
    } cases[] = {
        {"Привет, ghbdtn", "Привет, привет"},
        {"Привет ghbdtn  ", "Привет привет  "},
        {"ghbdtn Руддщ", "ghbdtn Hello"},
        {"ghbdtn\r\n", "ghbdtn\r\n"}, // the word of the line before stays
        {"", ""},
    };
    for (const auto &c : cases) {
        const std::string text = w(c.text);
        edit().SetText(text);
        edit().ClearUndo();
        edit().SetSelStart(int(text.size()));
        form->EditConvertLayout->Execute();
        EXPECT_EQ(edit().Text(), w(c.expected)) << c.text;
        EXPECT_EQ(edit().SelStart(), int(text.size())) << "the caret stays after the word";
        EXPECT_EQ(edit().SelLength(), 0);
        // The line break and empty cases change nothing, so they have no step to take back.
        if (edit().Text() != text) {
            edit().Undo();
            EXPECT_EQ(edit().Text(), text) << "one step";
        }
    }
}

TEST_F(LetterConversions, CtrlShiftTTransliteratesTheWholeTextAndBackExactly) {
    showAndFocus();
    const std::string prose = w("Съешь же ещё этих мягких французских булок, да выпей чаю!\r\n"
                                "ЩУКА и Ёж — 2 шт., «цена» 100 руб.\r\n");
    edit().SetText(prose);
    edit().ClearUndo();
    // With no selection this command takes the whole text, wherever the caret stands, unlike the
    // layout command, which takes one word.
    edit().SetSelStart(10);
    QTest::keyClick(&edit(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    const std::string latin = edit().Text();
    // The first 33 characters cover the spellings that need care: ъ is two grave accents, ь is
    // one, щ is shh, ё is yo, э is e with a grave accent and х is x.
    EXPECT_EQ(latin.substr(0, 33), "S``esh` zhe eshhyo e`tix myagkix ");
    // The range is the Cyrillic block of Unicode, so a remaining sign outside ASCII that is no
    // Cyrillic letter would still pass.
    for (const char c : latin)
        EXPECT_FALSE(cp1251::toUnicode(static_cast<unsigned char>(c)) >= 0x400 &&
                     cp1251::toUnicode(static_cast<unsigned char>(c)) < 0x500)
            << "Latin letters only";
    EXPECT_EQ(edit().SelStart(), 0);
    EXPECT_EQ(form->StatusBar->currentMessage(), "Transliterated into Latin letters (GOST 7.79-2000, system B).");
    QTest::keyClick(&edit(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(edit().Text(), prose);
    EXPECT_EQ(form->StatusBar->currentMessage(), "Transliterated into Cyrillic letters.");
    edit().Undo();
    EXPECT_EQ(edit().Text(), latin);
}

TEST_F(LetterConversions, TransliterateReadsInformalSpellingsOfTheSelection) {
    // These spellings differ from what the command itself writes: an apostrophe stands for the
    // soft sign and shch for щ, where its own output has a grave accent and shh.
    const std::string latin = "Privet! Kak dela? Ya zhdu tvoego pis'ma. Shchuka i yozh.";
    const std::string text = "1) " + latin + "\r\n2) OK";
    edit().SetText(text);
    edit().SetSelStart(3);
    edit().SetSelLength(int(latin.size()));
    form->EditConvertTranslit->Execute();
    const std::string cyrillic = w("Привет! Как дела? Я жду твоего письма. Щука и ёж.");
    EXPECT_EQ(edit().Text(), "1) " + cyrillic + "\r\n2) OK");
    EXPECT_EQ(edit().SelStart(), 3);
    EXPECT_EQ(edit().SelLength(), int(cyrillic.size()));
}

TEST_F(LetterConversions, NothingToDoChangesNothingAndSaysSo) {
    edit().SetText("2024 - 12:00");
    edit().SetModified(false);
    form->EditConvertTranslit->Execute();
    EXPECT_EQ(edit().Text(), "2024 - 12:00");
    EXPECT_FALSE(edit().Modified());
    EXPECT_EQ(form->StatusBar->currentMessage(), "Nothing to transliterate: no letters.");
    // Without a selection the layout command would look only at the word before the caret. The
    // colon shares its key with Ж, yet in a text without letters it stays a colon.
    edit().SelectAll();
    form->EditConvertLayout->Execute();
    EXPECT_EQ(edit().Text(), "2024 - 12:00");
    EXPECT_FALSE(edit().Modified());
}

TEST_F(LetterConversions, CaptionsAndMessagesComeFromTheLanguageFile) {
    form->Language.LoadLanguageFile(QStringLiteral(QUILLERY_LANG_DIR "/russian.lng"));
    EXPECT_EQ(form->EditConvertLayout->qaction()->text(), QString::fromUtf8("Сменить &раскладку\tShift+Pause"));
    EXPECT_EQ(form->EditConvertTranslit->qaction()->text(), QString::fromUtf8("&Транслитерация\tCtrl+Shift+T"));
    edit().SetText(w("Щука"));
    form->EditConvertTranslit->Execute();
    EXPECT_EQ(edit().Text(), "Shhuka");
    EXPECT_EQ(form->StatusBar->currentMessage(), QString::fromUtf8("Текст записан латиницей (ГОСТ 7.79-2000, система Б)."));
}

// A UTF-8 document: the commands read and write its characters as UTF-8,
// and a byte of no valid sequence stays where it was.
TEST_F(LetterConversions, BothCommandsWorkOnUtf8Text) {
    form->Conversions->DocumentEncoding = [] { return TextEncoding::Utf8; };
    const std::string russian = "\xD0\xA9\xD1\x83\xD0\xBA\xD0\xB0 \xF0\x9F\x98\x80 \xFF \xD1\x91\xD0\xB6"; // Щука 😀 \xFF ёж
    edit().SetText(russian);
    form->EditConvertTranslit->Execute();
    EXPECT_EQ(edit().Text(), "Shhuka \xF0\x9F\x98\x80 \xFF yozh");
    form->EditConvertTranslit->Execute();
    EXPECT_EQ(edit().Text(), russian);

    const std::string typed = "Ghbdtn \xFF vbh";
    edit().SetText(typed);
    edit().SelectAll();
    form->EditConvertLayout->Execute();
    const std::string meant = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xFF \xD0\xBC\xD0\xB8\xD1\x80";
    EXPECT_EQ(edit().Text(), meant);
    // The selection has to grow with the text: 12 typed bytes become 21, since each of the nine
    // letters now takes two bytes while the blanks and the stray byte keep one.
    EXPECT_EQ(edit().SelLength(), int(meant.size()));
    // The word before the caret, its bytes counted as UTF-8.
    edit().SetText("\xD0\xAF ghbdtn");
    // The caret moves from byte 9 to byte 15, because the six letters of the word double in size.
    edit().SetSelStart(edit().GetTextLen());
    form->EditConvertLayout->Execute();
    EXPECT_EQ(edit().Text(), "\xD0\xAF \xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82");
    EXPECT_EQ(edit().SelStart(), edit().GetTextLen());
}

} // namespace
