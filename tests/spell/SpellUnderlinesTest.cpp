// Misspelt words underlined on the screen, and only what is on the screen
// looked at.
#include "editor/RichEditEx.h"
#include "spell/Dictionaries.h"
#include "spell/SpellUnderlines.h"
#include "SpellFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <QElapsedTimer>
#include <QThread>

#include <functional>
#include <future>

using spelltest::w;

namespace {

class SpellUnderlinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dicts.writeRussian({"привет", "мир", "как", "дела"});
        dicts.writeEnglish({"see"});
        checker = std::make_unique<SpellChecker>(QStringList{dicts.path()}, QString());
        editor.resize(500, 200);
        editor.show();
        underlines = std::make_unique<SpellUnderlines>(editor, *checker);
        underlines->setEnabled(true);
    }

    void setText(const char *utf8) { editor.SetText(w(utf8)); }
    int posOf(const char *utf8) { return static_cast<int>(editor.Text().find(w(utf8))); }

    // Red pixels in the box of the characters [from, to) of one screen line.
    int redPixels(int from, int to) {
        QApplication::processEvents();
        const QImage image = editor.grab().toImage();
        if (qEnvironmentVariableIsSet("SPELL_SAVE"))
            image.save("/tmp/spell-grab.png");
        const QRect a = editor.CaretRectAt(from);
        const QRect b = editor.CaretRectAt(to);
        const QRect box = QRect(QPoint(a.left(), a.top()), QPoint(b.left() - 1, a.bottom() + 2)).intersected(image.rect());
        int count = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                count += c.red() > 150 && c.red() - c.green() > 80 && c.red() - c.blue() > 80;
            }
        return count;
    }
    int redPixelsOn(const char *utf8) {
        const int start = posOf(utf8);
        return redPixels(start, start + static_cast<int>(w(utf8).size()));
    }

    spelltest::DictionaryFolder dicts;
    std::unique_ptr<SpellChecker> checker;
    TRichEditEx editor;
    std::unique_ptr<SpellUnderlines> underlines;
};

TEST_F(SpellUnderlinesTest, MisspeltWordsAreUnderlinedInRed) {
    setText("Превет, мир! Как дила?");
    EXPECT_GT(redPixelsOn("Превет"), 5);
    EXPECT_GT(redPixelsOn("дила"), 5);
    EXPECT_EQ(redPixelsOn("мир"), 0);
    EXPECT_EQ(redPixelsOn("Как"), 0);
}

// A misspelt word that ends its line, or the text, is as underlined as one
// in the middle: the row's text reaching the line's end is no cut word.
TEST_F(SpellUnderlinesTest, AWordAtTheEndOfItsLineOrTheTextIsUnderlined) {
    struct Case {
        const char *text;
        const char *wrong;
        const char *right;
    };
    const Case cases[] = {
        {"мир превет\r\nкак дела", "превет", "мир"},
        {"мир как\r\nдела превет", "превет", "дела"},
        {"превет", "превет", nullptr},
        {"мир дила", "дила", "мир"},
    };
    for (const Case &c : cases) {
        setText(c.text);
        EXPECT_GT(redPixelsOn(c.wrong), 5) << c.text;
        if (c.right)
            EXPECT_EQ(redPixelsOn(c.right), 0) << c.text;
    }
}

// A long word in a large font is wider than any piece the underline is
// drawn in at once: it is underlined to its last letter.
TEST_F(SpellUnderlinesTest, AWideMisspeltWordIsUnderlinedToItsEnd) {
    QFont big = editor.font();
    big.setPixelSize(40);
    editor.setFont(big);
    editor.resize(2000, 200);
    std::string word;
    for (int i = 0; i < 10; ++i)
        word += "превет";
    setText((word + " мир").c_str());
    const int end = static_cast<int>(w(word.c_str()).size());
    ASSERT_GT(editor.CaretRectAt(end).left() - editor.CaretRectAt(0).left(), 1200) << "the word must be wide";
    for (int part = 0; part < 4; ++part)
        EXPECT_GT(redPixels(part * end / 4, (part + 1) * end / 4), 20) << "quarter " << part;
    EXPECT_EQ(redPixelsOn("мир"), 0);
}

TEST_F(SpellUnderlinesTest, SwitchedOffNothingIsUnderlinedOrChecked) {
    setText("Превет, мир!");
    underlines->setEnabled(false);
    EXPECT_EQ(redPixelsOn("Превет"), 0);
    EXPECT_EQ(checker->dictionaryLookups(), 0);
    underlines->setEnabled(true);
    EXPECT_GT(redPixelsOn("Превет"), 5);
}

TEST_F(SpellUnderlinesTest, AnEditAsksOnlyAboutItsNewWord) {
    std::string text;
    for (int i = 0; i < 50; ++i)
        text += w("привет мир как дела\r\n");
    editor.SetText(text);
    EXPECT_EQ(redPixels(0, 6), 0);
    const long long before = checker->dictionaryLookups();
    EXPECT_EQ(before, 4);
    editor.SetSelStart(0);
    editor.SetSelText(w("превет "));
    EXPECT_GT(redPixels(0, 6), 5);
    EXPECT_EQ(checker->dictionaryLookups(), before + 1);
}

// A row is split into words again only when its bytes changed: an edit costs
// the words of the row it touched, a repaint or a scroll back costs none.
TEST_F(SpellUnderlinesTest, AnEditSplitsOnlyTheRowItTouched) {
    // Rows of four words each, told apart by their numbers (no words).
    std::string text;
    std::vector<int> lineStarts;
    for (int i = 10; i < 60; ++i) {
        lineStarts.push_back(static_cast<int>(text.size()));
        text += w("привет мир как дела ") + std::to_string(i) + "\r\n";
    }
    editor.SetText(text);
    EXPECT_EQ(redPixels(0, 6), 0);
    const long long shown = checker->wordsAsked();
    ASSERT_GE(shown, 4 * 5) << "several rows must be on the screen";
    ASSERT_EQ(shown % 4, 0);

    const int third = lineStarts[2];
    editor.SetSelStart(third);
    editor.SetSelText(w("превет "));
    EXPECT_GT(redPixels(third, third + 6), 5);
    EXPECT_EQ(checker->wordsAsked(), shown + 5);

    // To the end and back, twice: only the first time shows new rows.
    auto endAndBack = [this] {
        editor.SetSelStart(static_cast<int>(editor.Text().size()));
        QApplication::processEvents();
        editor.grab();
        editor.SetSelStart(0);
    };
    endAndBack();
    EXPECT_GT(redPixels(third, third + 6), 5);
    const long long scrolled = checker->wordsAsked();
    EXPECT_GT(scrolled, shown + 5) << "the end of the text is new to the check";
    endAndBack();
    EXPECT_GT(redPixels(third, third + 6), 5);
    EXPECT_EQ(checker->wordsAsked(), scrolled);
}

// Rows below an edit move while their bytes stay: their underlines move
// with them, and rows that now hold the same bytes as a misspelt row held
// before are not taken for it.
TEST_F(SpellUnderlinesTest, UnderlinesMoveWithTheRowsAnEditMoved) {
    setText("мир\r\nмир как\r\nпревет мир\r\nкак");
    EXPECT_GT(redPixelsOn("превет"), 5);
    const int before = posOf("превет");
    editor.SetSelStart(0);
    editor.SetSelText(w("дела, дела\r\n"));
    const int after = posOf("превет");
    ASSERT_GT(after, before);
    EXPECT_GT(redPixels(after, after + 6), 5);
    EXPECT_EQ(redPixels(before, before + 6), 0);
    const auto word = underlines->misspeltAt(after);
    ASSERT_TRUE(word.has_value());
    EXPECT_EQ(word->start, after);
    EXPECT_EQ(redPixelsOn("дела, дела"), 0);
}

TEST_F(SpellUnderlinesTest, OnlyTheVisiblePartOfALongLineIsRead) {
    // One line of 2 MB with a misspelt word at its far end.
    std::string line;
    while (line.size() < 2'000'000)
        line += w("привет мир ");
    line += w("превет");
    editor.SetText(line);
    QApplication::processEvents();
    EXPECT_EQ(redPixels(0, 6), 0);
    EXPECT_LE(checker->dictionaryLookups(), 2);
    const int end = static_cast<int>(line.size());
    EXPECT_TRUE(underlines->misspeltAt(end - 3).has_value());
    EXPECT_FALSE(underlines->misspeltAt(0).has_value());
}

TEST_F(SpellUnderlinesTest, MisspeltAtFindsTheWordUnderOrJustBeforeAPosition) {
    setText("мир превет, как");
    const int start = posOf("превет");
    for (int p : {start, start + 3, start + 6}) {
        const auto word = underlines->misspeltAt(p);
        ASSERT_TRUE(word.has_value()) << p;
        EXPECT_EQ(word->start, start);
        EXPECT_EQ(word->length, 6);
    }
    EXPECT_FALSE(underlines->misspeltAt(start - 1).has_value());
    EXPECT_FALSE(underlines->misspeltAt(posOf("как")).has_value());
}

TEST_F(SpellUnderlinesTest, WordsInLinksAreLeftAloneWhileDetectionIsOn) {
    setText("see http://превет.рф/дила");
    editor.SetUrlDetection(true);
    underlines->linkDetectionChanged();
    EXPECT_FALSE(underlines->misspeltAt(posOf("превет")).has_value());
    EXPECT_EQ(redPixelsOn("превет"), 0);
    editor.SetUrlDetection(false);
    underlines->linkDetectionChanged();
    EXPECT_TRUE(underlines->misspeltAt(posOf("превет")).has_value());
    EXPECT_GT(redPixelsOn("превет"), 5);
}

// A link wrapped over several rows: the words of its later rows belong to it
// (its start is rows above), while a misspelt word after it is checked.
TEST_F(SpellUnderlinesTest, WordsOfALinkWrappedOntoLaterRowsAreLeftAlone) {
    std::string link = "http://example.org/";
    for (int i = 0; i < 40; ++i)
        link += "превет/";
    editor.SetText(w(link.c_str()) + w(" дила мир"));
    editor.SetWordWrap(true);
    editor.SetUrlDetection(true);
    underlines->linkDetectionChanged();
    const int last = static_cast<int>(w(link.c_str()).size()) - 7;
    ASSERT_GT(editor.CaretRectAt(last).top(), editor.CaretRectAt(0).top() + 2 * editor.CaretRectAt(0).height())
        << "the link must wrap onto a third row";
    EXPECT_FALSE(underlines->misspeltAt(last).has_value());
    EXPECT_EQ(redPixels(last, last + 6), 0);
    EXPECT_GT(redPixelsOn("дила"), 5);
}

TEST_F(SpellUnderlinesTest, IgnoringAWordTakesItsUnderlineAway) {
    setText("Превет, мир!");
    EXPECT_GT(redPixelsOn("Превет"), 5);
    checker->ignore(w("превет"));
    underlines->refresh();
    EXPECT_EQ(redPixelsOn("Превет"), 0);
}

} // namespace

// A word accepted (ignored, or added to the personal list) loses its
// underline in every row at once, and an edit elsewhere does not bring back
// what the rows were found to hold before.
TEST_F(SpellUnderlinesTest, AWordAcceptedLosesItsUnderlineInEveryRow) {
    struct Case {
        const char *name;
        std::function<void(SpellChecker &, const std::string &)> accept;
    };
    const Case cases[] = {
        {"ignore", [](SpellChecker &c, const std::string &word) { c.ignore(word); }},
        {"add", [](SpellChecker &c, const std::string &word) { c.addToPersonal(word); }},
    };
    for (const Case &c : cases) {
        checker = std::make_unique<SpellChecker>(QStringList{dicts.path()}, QString());
        underlines = std::make_unique<SpellUnderlines>(editor, *checker);
        underlines->setEnabled(true);
        setText("мир превет\r\nкак мир дила\r\nпревет мир");
        const int second = static_cast<int>(editor.Text().rfind(w("превет")));
        ASSERT_GT(redPixelsOn("превет"), 5) << c.name;
        ASSERT_GT(redPixels(second, second + 6), 5) << c.name;
        c.accept(*checker, w("превет"));
        underlines->refresh();
        EXPECT_EQ(redPixelsOn("превет"), 0) << c.name;
        EXPECT_EQ(redPixels(second, second + 6), 0) << c.name;
        editor.SetSelStart(posOf("дила"));
        editor.SetSelText("x");
        EXPECT_EQ(redPixelsOn("превет"), 0) << c.name;
        EXPECT_EQ(redPixels(second + 1, second + 7), 0) << c.name;
        EXPECT_GT(redPixelsOn("xдила"), 5) << c.name;
    }
}

// Dictionaries still loading when the text is first painted: the text shows
// at once, without waiting for them, and its underlines follow when they are in.
TEST_F(SpellUnderlinesTest, TheTextShowsAtOnceAndItsUnderlinesFollowTheDictionaries) {
    spelltest::DictionaryFolder slow; // a set of its own, not loaded yet
    slow.writeRussian({"привет"});
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    SetDictionariesPreload(true);
    // Held until the test lets it go; a paint that waited for it would find
    // it in after three seconds, underlines and all.
    SetDictionaryLoadHook([released] { released.wait_for(std::chrono::seconds(3)); });
    SpellChecker late({slow.path()}, QString());
    late.preload();
    SetDictionaryLoadHook(nullptr);
    SetDictionariesPreload(false);

    underlines->setEnabled(false);
    SpellUnderlines shown(editor, late);
    shown.setEnabled(true);
    setText("превет привет");
    EXPECT_EQ(redPixelsOn("превет"), 0) << "the paint waited for the dictionaries";
    EXPECT_FALSE(late.ready());
    release.set_value();

    QElapsedTimer clock;
    clock.start();
    while (redPixelsOn("превет") == 0 && clock.elapsed() < 5000)
        QThread::msleep(10);
    EXPECT_TRUE(late.ready());
    EXPECT_GT(redPixelsOn("превет"), 0);
    EXPECT_EQ(redPixelsOn("привет"), 0);
}
