// Every message a bar above the editor shows, in both languages, at a narrow,
// a middling and a wide window: never more than two lines of text, one line
// beside its buttons where the window is wide; and the bar showing when the
// language file changes speaks the new language.

#include "support/BarLines.h"
#include "support/FormFixture.h"
#include "support/Iconv.h"
#include "support/TempDir.h"

#include "codepage/FileCodePage.h"
#include "convert/AsciiFileBar.h"
#include "convert/CodePageBar.h"
#include "convert/Conversions.h"
#include "convert/Utf8OfferBar.h"

#include <QPushButton>

#include <functional>
#include <string_view>
#include <vector>

namespace {

using testsupport::runIconv;

const std::string kProse = "Привет, мир! Как твои дела? Вот новый рабочий документ.\r\nВторой абзац идет тут.";
std::string win(const std::string &utf8) { return runIconv("UTF-8", "CP1251", utf8); }

// Named ahead because BarCase takes a BarLines & while BarLines itself hands out BarCase values.
class BarLines;

// One way to bring up a bar; what it returns is the bar that shows.
struct BarCase {
    // Also the key that caseNamed looks for, so it must be unique and match the language test's
    // table letter for letter.
    const char *name;
    std::function<TMessageBar *(BarLines &)> show;
};

class BarLines : public FormFixture {
protected:
    // Each file is new to the window: a file it opened before would open in
    // the page remembered for it, with no bar.
    QString file(const char *name, const std::string &bytes) {
        // files_ is raised for each file and survives again(), which renews the window but not the
        // fixture object: a second "box.txt" in the same test gets another number in its name.
        const QString path = exePath() + QString::number(++files_) + QLatin1String(name);
        writeBytes(path, bytes);
        return path;
    }
    // The switch is set before the file is opened, since it governs the opening: with false, a DOS
    // file is offered the conversion. A failed ASSERT ends only this helper; the calling case
    // still goes on to return its bar.
    void open(const char *name, const std::string &bytes, bool recognise = true) {
        form->Document->RecognisePages = recognise;
        ASSERT_TRUE(form->Document->OpenDocument(file(name, bytes)));
    }
    void russian() { form->Language.LoadLanguageFile(QStringLiteral(QUILLERY_LANG_DIR "/russian.lng")); }
    void chooseLanguage(const char *name) {
        // The answer is queued first because the command asks for a file while it executes. Only
        // the pointer is captured, so name must live until then, as the literals passed here do.
        dialogs.openAnswers.push_back([name](TFileDialogState &state) {
            state.fileName = QStringLiteral(QUILLERY_LANG_DIR "/") + QLatin1String(name);
            return true;
        });
        form->ViewLanguage->Execute();
    }
    void layOut(int width) {
        form->resize(width, 480);
        // A resize can post layout requests, and handling these can post further ones, so the
        // events are run several times before anything is measured.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // A fresh window for the next case.
    void again() {
        // The test runner has set up one window before the test body and tears one down after it,
        // so the two calls must stand in this order to leave one for it.
        TearDown();
        SetUp();
    }
    TCodePageBar &pageBar() { return *form->Conversions->CodePageBar; }
    int files_ = 0;

    // Every message a bar can show, each by the road that brings it.
    static std::vector<BarCase> cases() {
        return {
            {"UTF-8 file read as UTF-8",
             [](BarLines &t) -> TMessageBar * {
                 // The arrow, U+2192, is three bytes in UTF-8 and has no place in Windows-1251, so
                 // this text cannot be taken into that page whole.
                 t.open("arrow.txt", kProse + " \xE2\x86\x92");
                 return &t.pageBar();
             }},
            {"KOI8-R file read as KOI8-R",
             [](BarLines &t) -> TMessageBar * {
                 t.open("koi.txt", runIconv("UTF-8", "KOI8-R", kProse));
                 return &t.pageBar();
             }},
            {"UTF-8 file with its mark",
             [](BarLines &t) -> TMessageBar * {
                 t.open("bom.txt", "\xEF\xBB\xBF" + kProse);
                 return &t.pageBar();
             }},
            {"ISO-8859-5 file read as ISO-8859-5",
             [](BarLines &t) -> TMessageBar * {
                 t.open("iso.txt", runIconv("UTF-8", "ISO-8859-5", kProse));
                 return &t.pageBar();
             }},
            {"IBM855 file offered the conversion",
             [](BarLines &t) -> TMessageBar * {
                 t.open("ibm855.txt", runIconv("UTF-8", "IBM855", kProse), false);
                 return &t.pageBar();
             }},
            {"DOS file offered the conversion",
             [](BarLines &t) -> TMessageBar * {
                 t.open("dos.txt", runIconv("UTF-8", "CP866", kProse), false);
                 return &t.pageBar();
             }},
            {"Windows-1251 read as KOI8-R offered the repair",
             [](BarLines &t) -> TMessageBar * {
                 // Windows-1251 bytes are taken for KOI8-R, and the letters so got are written as
                 // Windows-1251. П is CF, which KOI8-R reads as о, which is saved as EE.
                 t.open("garbled.txt", runIconv("KOI8-R", "CP1251", win(kProse)));
                 return &t.pageBar();
             }},
            {"text garbled twice offered the repair",
             [](BarLines &t) -> TMessageBar * {
                 t.open("plain.txt", win(kProse));
                 // Read it from the inside out: Windows-1251 bytes are taken for Windows-1252 and
                 // saved as UTF-8, then those bytes are taken for Windows-1251 and saved again. П,
                 // byte CF, becomes Ï, then C3 8F, then the two letters ГЏ. The text is set in the
                 // editor, not read from a file, so the offer is asked for by hand.
                 t.edit().SetText(runIconv("CP1251", "UTF-8", runIconv("CP1252", "UTF-8", win(kProse))));
                 t.form->Conversions->OfferCodePageConversion();
                 return &t.pageBar();
             }},
            {"KOI8-R file with a box-drawing line not read in KOI8-R",
             [](BarLines &t) -> TMessageBar * {
                 // 0x80 is a box-drawing line in KOI8-R, which Windows-1251 lacks.
                 t.open("box.txt", runIconv("UTF-8", "KOI8-R", kProse) + "\r\n\x80\x80\x80");
                 return &t.pageBar();
             }},
            {"an arrow typed into Windows-1251",
             [](BarLines &t) -> TMessageBar * {
                 t.open("w.txt", win(kProse), false);
                 t.form->Conversions->OfferUtf8(QStringLiteral("→ and more text typed while the bar waits"));
                 return t.form->Conversions->Utf8OfferBar;
             }},
            {"an ASCII file taking a Russian letter",
             [](BarLines &t) -> TMessageBar * {
                 // No byte of this file is above 7F, so it is plain ASCII until a letter from
                 // outside comes in; ё, put in at the end, is that letter.
                 t.open("ascii.txt", "Notes\r\n");
                 t.edit().SetSelStart(t.edit().GetTextLen());
                 t.edit().InsertIncoming(QStringLiteral("ё"));
                 return t.form->Conversions->AsciiFileBar;
             }},
        };
    }
    static BarCase caseNamed(std::string_view name) {
        for (const BarCase &c : cases())
            if (name == c.name)
                return c;
        // An unknown name gives an empty show, which the caller must test first: an empty
        // std::function throws when called.
        return {};
    }
};

TEST_F(BarLines, EachMessageTakesTwoLinesAtMostAndOneBesideItsButtonsInAWideWindow) {
    for (const bool inRussian : {false, true}) {
        for (const BarCase &c : cases()) {
            SCOPED_TRACE(testing::Message() << c.name << (inRussian ? ", in Russian" : ", in English"));
            // The font and the language are given to the form that is there, so the new window has
            // to come first. Russian is loaded before the bar comes up; changing the language
            // under a showing bar is another test's matter.
            again();
            form->setFont(testsupport::BarTestFont());
            if (inRussian)
                russian();
            form->show();
            TMessageBar *bar = c.show(*this);
            ASSERT_NE(bar, nullptr);
            ASSERT_FALSE(bar->isHidden());
            for (const int width : {400, 640, 1000}) {
                SCOPED_TRACE(testing::Message() << width << " px: " << bar->Label->text().toStdString());
                layOut(width);
                const int lines = testsupport::PaintedLines(*bar);
                // Without the lower bound a bar that paints nothing would pass as short enough.
                EXPECT_GE(lines, 1);
                EXPECT_LE(lines, width >= 1000 ? 1 : 2);
                EXPECT_TRUE(testsupport::ButtonsWhole(*bar));
                if (width >= 1000) {
                    EXPECT_TRUE(testsupport::ButtonsBeside(*bar));
                    EXPECT_FALSE(bar->Label->Elided()) << "the whole message where the window is wide";
                }
                // What is cut short is whole in the tooltip.
                if (bar->Label->Elided())
                    EXPECT_TRUE(bar->Label->ToolTipText().contains(bar->Label->text()));
                // Nothing said twice: no button's words stand in the message.
                for (QPushButton *button : bar->findChildren<QPushButton *>())
                    if (!button->isHidden())
                        EXPECT_FALSE(bar->Label->text().contains(QString(button->text()).remove(QLatin1Char('&')),
                                                                 Qt::CaseInsensitive))
                            << button->text().toStdString();
            }
            edit().SetModified(false);
        }
    }
}

// The detail of a message stands in its tooltip, not on the bar: where the
// first character without a place is, and each of several wrong readings.
TEST_F(BarLines, TheDetailIsTheTooltipsAndTheBarSaysItOnce) {
    open("box.txt", runIconv("UTF-8", "KOI8-R", kProse) + "\r\n\x80\x80\x80");
    ASSERT_FALSE(pageBar().isHidden());
    EXPECT_EQ(pageBar().Label->text(),
              QStringLiteral("The file was not read as KOI8-R: 3 of its characters have no place in Windows-1251."));
    EXPECT_EQ(pageBar().Label->Detail(), QStringLiteral("The first is at line 3, column 1."));
    EXPECT_EQ(pageBar().ConvertButton->text(), QStringLiteral("Convert to Windows-1251"));

    open("plain.txt", win(kProse));
    edit().SetText(runIconv("CP1251", "UTF-8", runIconv("CP1252", "UTF-8", win(kProse))));
    form->Conversions->OfferCodePageConversion();
    EXPECT_EQ(pageBar().Label->text(), QStringLiteral("Text in Windows-1251, garbled by several wrong readings."));
    EXPECT_EQ(pageBar().Label->Detail(),
              QStringLiteral("Text in Windows-1251 that was read as Windows-1252 and saved as UTF-8, then read as "
                             "Windows-1251 and saved as UTF-8."));
    EXPECT_EQ(pageBar().ConvertButton->text(), QStringLiteral("Repair"));
    edit().SetModified(false);
}

// Each bar showing when a language file is chosen says its message and its
// buttons in the new language, and again in the old one when it comes back.
TEST_F(BarLines, TheBarShowingSpeaksTheLanguageChosen) {
    // Each string is the message and then the buttons that show, joined by "|", as said() puts
    // them together.
    const struct {
        const char *name;
        QString english, russian;
    } cases[] = {
        {"UTF-8 file read as UTF-8", QStringLiteral("The file was read as UTF-8.|Show as Windows-1251|Keep as it is"),
         QStringLiteral("Файл прочитан в кодировке UTF-8.|Показать как Windows-1251|Оставить как есть")},
        {"DOS file offered the conversion",
         QStringLiteral("The text looks like DOS (CP866).|Convert to Windows-1251|Keep as it is"),
         QStringLiteral("Похоже, текст в кодировке DOS (CP866).|Перекодировать в Windows-1251|Оставить как есть")},
        {"Windows-1251 read as KOI8-R offered the repair",
         QStringLiteral("Text in Windows-1251 that was read as KOI8-R.|Repair|Keep as it is"),
         QStringLiteral("Текст в кодировке Windows-1251, прочитанный как KOI8-R.|Исправить|Оставить как есть")},
        {"text garbled twice offered the repair",
         QStringLiteral("Text in Windows-1251, garbled by several wrong readings.|Repair|Keep as it is"),
         QStringLiteral("Текст в кодировке Windows-1251, испорченный несколькими неверными прочтениями.|Исправить|"
                        "Оставить как есть")},
        {"KOI8-R file with a box-drawing line not read in KOI8-R",
         QStringLiteral("The file was not read as KOI8-R: 3 of its characters have no place in Windows-1251.|"
                        "Convert to Windows-1251|Keep as it is"),
         QStringLiteral("Файл не прочитан в кодировке KOI8-R: 3 — столько символов файла нет в Windows-1251.|"
                        "Перекодировать в Windows-1251|Оставить как есть")},
        {"an arrow typed into Windows-1251",
         QStringLiteral("Windows-1251 has no place for the character “→”.|Make this document UTF-8|Put \"?\" for it"),
         QStringLiteral("В Windows-1251 нет места для знака “→”.|Сделать документ UTF-8|Поставить «?» вместо него")},
        {"an ASCII file taking a Russian letter",
         QStringLiteral("This file was plain ASCII; it will be saved in Windows-1251.|Save in UTF-8"),
         QStringLiteral("Файл был чистым ASCII; он будет сохранён в Windows-1251.|Сохранить в UTF-8")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        again();
        const BarCase how = caseNamed(c.name);
        ASSERT_TRUE(how.show);
        form->show();
        TMessageBar *bar = how.show(*this);
        ASSERT_FALSE(bar->isHidden());
        // The bar is read anew on each call, so the same lambda serves before and after a change
        // of language. Hidden buttons are left out, so the ASCII bar with its one button gives
        // just two parts.
        const auto said = [&] {
            QStringList parts{bar->Label->text()};
            for (QPushButton *button : bar->findChildren<QPushButton *>())
                if (!button->isHidden())
                    parts << button->text();
            return parts.join(QLatin1Char('|'));
        };
        EXPECT_EQ(said(), c.english);
        // Kept from the English bar as the measure for both changes: an empty detail must stay
        // empty, and one with words must differ in Russian and come back the same in English.
        const QString detail = bar->Label->Detail();
        chooseLanguage("russian.lng");
        EXPECT_FALSE(bar->isHidden());
        EXPECT_EQ(said(), c.russian);
        EXPECT_EQ(bar->Label->Detail().isEmpty(), detail.isEmpty());
        if (!detail.isEmpty())
            EXPECT_NE(bar->Label->Detail(), detail) << "the detail speaks the new language too";
        chooseLanguage("english.lng");
        EXPECT_EQ(said(), c.english);
        EXPECT_EQ(bar->Label->Detail(), detail);
        edit().SetModified(false);
    }
}

} // namespace
