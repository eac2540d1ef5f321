// View > Check spelling and the popup menu's spelling items in the main
// window, with the system's dictionaries (the scripts install them).
#include "support/FormFixture.h"

#include "codepage/Utf8.h"
#include "spell/Dictionaries.h"
#include "spell/Spelling.h"

#include <QMenu>
#include <QMenuBar>

namespace {

// Drives the spelling commands through a real main form and judges them by the popup menu, the
// editor's text and the state of form->Spelling. The usual path is to set the text, find a word's
// offset with posOf, send rightClick there, then read HasWord or the visible menu items. Tests
// about what outlasts a run destroy the form and create another, so only stored state can carry
// over.
std::string w(const char *utf8) { return Utf8ToWin(utf8); }

class SpellCommands : public FormFixture {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp at once, so without a dictionary the base SetUp does not
        // run, no form is touched and the test body is passed over.
        if (!DictionariesFound(DefaultDictionaryFolders()))
            GTEST_SKIP() << "no dictionary installed";
        FormFixture::SetUp();
        form->resize(600, 400);
        showAndFocus();
    }

    // The offset counts Windows-1251 bytes, one per letter, as the editor's positions do. A text
    // that is not found gives -1.
    int posOf(const char *utf8) { return static_cast<int>(edit().Text().find(w(utf8))); }
    // A right-click in the middle of the word at pos, as the editor reports it.
    void rightClick(int pos) {
        // The caret before the second letter, moved one pixel right, puts the click inside the
        // word rather than on its edge.
        const QRect r = edit().CaretRectAt(pos + 1);
        form->RichEditMouseUp(Qt::RightButton, QPoint(r.left() + 1, r.center().y()));
        form->PopupMenu->hide();
    }
    // Hidden actions are left out and separators become "-", so an index in the result is the
    // place the user sees.
    std::vector<QString> visibleTexts(QMenu *menu) {
        std::vector<QString> out;
        for (QAction *a : menu->actions())
            if (a->isVisible())
                out.push_back(a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    }
};

TEST_F(SpellCommands, OnByDefaultLastInTheViewMenu) {
    EXPECT_TRUE(form->ViewSpelling->Enabled());
    EXPECT_TRUE(form->ViewSpelling->Checked());
    EXPECT_TRUE(form->Spelling->Enabled());
    EXPECT_EQ(form->View1->actions().back(), form->ViewSpelling->qaction());
    form->ViewSpelling->Execute();
    EXPECT_FALSE(form->ViewSpelling->Checked());
    EXPECT_FALSE(form->Spelling->Enabled());
}

TEST_F(SpellCommands, TheSwitchIsRememberedForTheNextStart) {
    form->ViewSpelling->Execute();
    ASSERT_FALSE(form->ViewSpelling->Checked());
    form->hide();
    form.reset();
    // The old form is gone before this one is made, so the switch cannot be read from a live
    // object.
    create({QStringLiteral("quillery")});
    EXPECT_FALSE(form->ViewSpelling->Checked());
    EXPECT_FALSE(form->Spelling->Enabled());
    // Switching back on must be remembered too, not just the change away from the default.
    form->ViewSpelling->Execute();
    form.reset();
    create({QStringLiteral("quillery")});
    EXPECT_TRUE(form->Spelling->Enabled());
}

TEST_F(SpellCommands, RightClickOffersCorrectionsAndOneUndoRestores) {
    edit().SetText(w("Дорогая Анна! Прасти за долгое малчание."));
    const int at = posOf("малчание");
    rightClick(at);
    ASSERT_TRUE(form->Spelling->HasWord());
    const std::vector<QString> items = visibleTexts(form->PopupMenu);
    ASSERT_GE(items.size(), 4u);
    // Corrections first, at most five, then the two commands, then the
    // menu's own items.
    const std::size_t corrections = form->Spelling->Suggestions().size();
    ASSERT_GE(corrections, 1u);
    ASSERT_LE(corrections, 5u);
    // With 3 corrections at 0 to 2, the separator is at 3, the two commands at 4 and 5, the next
    // separator at 6 and Undo at 7.
    EXPECT_EQ(items[corrections], "-");
    EXPECT_EQ(items[corrections + 1], form->SpellAddWord->qaction()->text());
    EXPECT_EQ(items[corrections + 2], form->SpellIgnoreWord->qaction()->text());
    EXPECT_EQ(items[corrections + 3], "-");
    EXPECT_EQ(items[corrections + 4], form->EditUndo->qaction()->text());

    // Found by its text, because the order of the corrections is up to the dictionary.
    QAction *right = nullptr;
    for (QAction *a : form->PopupMenu->actions())
        if (a->text() == QString::fromUtf8("молчание"))
            right = a;
    ASSERT_NE(right, nullptr);
    const std::string before = edit().Text();
    right->trigger();
    // Only the clicked word is replaced; the other misspelling, "Прасти", stays.
    EXPECT_EQ(edit().Text(), w("Дорогая Анна! Прасти за долгое молчание."));
    edit().Undo();
    EXPECT_EQ(edit().Text(), before);
}

TEST_F(SpellCommands, ACorrectWordShowsNoSpellingItems) {
    edit().SetText(w("Дорогая Анна!"));
    rightClick(posOf("Анна"));
    EXPECT_FALSE(form->Spelling->HasWord());
    // Undo in first place also proves that no separator of the spelling section is left above it.
    EXPECT_EQ(visibleTexts(form->PopupMenu).front(), form->EditUndo->qaction()->text());
}

TEST_F(SpellCommands, AddToDictionarySurvivesARestart) {
    edit().SetText(w("Кваркония"));
    rightClick(0);
    ASSERT_TRUE(form->Spelling->HasWord());
    form->SpellAddWord->Execute();
    // A second click has the word looked up again after the command.
    rightClick(0);
    EXPECT_FALSE(form->Spelling->HasWord());

    form->hide();
    form.reset();
    create({QStringLiteral("quillery")});
    // SetUp does not run again for the new form, so it has to be shown and given its text here.
    showAndFocus();
    edit().SetText(w("Кваркония"));
    rightClick(0);
    EXPECT_FALSE(form->Spelling->HasWord());
}

TEST_F(SpellCommands, IgnoreLastsForTheRunOnly) {
    edit().SetText(w("Кваркония"));
    rightClick(0);
    form->SpellIgnoreWord->Execute();
    rightClick(0);
    EXPECT_FALSE(form->Spelling->HasWord());

    form->hide();
    form.reset();
    create({QStringLiteral("quillery")});
    showAndFocus();
    edit().SetText(w("Кваркония"));
    rightClick(0);
    // Here the word is offered again, unlike after SpellAddWord.
    EXPECT_TRUE(form->Spelling->HasWord());
}

TEST_F(SpellCommands, SwitchedOffNoWordIsOffered) {
    edit().SetText(w("Прасти"));
    form->ViewSpelling->Execute();
    rightClick(0);
    EXPECT_FALSE(form->Spelling->HasWord());
}

} // namespace
