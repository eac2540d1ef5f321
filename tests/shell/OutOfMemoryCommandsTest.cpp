// Commands that cannot get the memory they need: each is refused with a
// message, and the text, the selection, the modified flag, undo and redo,
// the clipboard and the status bar stay as they were.
#include "support/FailingAllocations.h"
#include "support/FormFixture.h"

#include "platform/FindReplaceDialog.h"
#include "platform/StatusBar.h"

#include <QClipboard>
#include <QDialog>

#include <functional>
#include <string>
#include <vector>

namespace {

// Large allocations fail above this; the text is larger, so any command
// that copies it, or a good part of it, runs short.
constexpr size_t Limit = size_t(1) << 20;

std::string largeText() {
    std::string text;
    for (int i = 0; text.size() < 3 * Limit; ++i)
        text += "line " + std::to_string(i) + " of the text\r\n";
    return text;
}

class OutOfMemoryCommands : public FormFixture {
protected:
    struct State {
        std::string text;
        int selStart, selLength;
        bool modified, canUndo, canRedo;
        QString clipboard;
        std::vector<QString> panels;
        bool operator==(const State &) const = default;
    };
    State state() {
        State s{edit().Text(), edit().SelStart(), edit().SelLength(), edit().Modified(), edit().CanUndo(),
                edit().CanRedo(), QApplication::clipboard()->text(), {}};
        for (int i = 0; i < form->StatusBar->PanelCount(); ++i)
            s.panels.push_back(form->StatusBar->PanelText(i));
        return s;
    }

    // A saved text with an edit undone (a redo list the refusal must keep)
    // and one kept, the status bar showing it.
    void prepare(const std::string &text) {
        showAndFocus();
        form->ViewStatusBar->Execute();
        edit().SetText(text);
        edit().ClearUndo();
        edit().SetModified(false);
        edit().SetSelStart(5);
        edit().SetSelText("A");
        edit().SetSelText("B");
        edit().Undo();
        QApplication::clipboard()->setText(QStringLiteral("on the clipboard"));
        QCoreApplication::processEvents();
        form->RichEditChange();
    }
};

// Russian in UTF-8 shown as Windows-1251, as garbled text reads: what
// Repair garbled text repairs.
std::string garbledText() {
    std::string text;
    const std::string line = "line \xD0\xA1\xD1\x82\xD1\x80\xD0\xBE\xD0\xBA\xD0\xB0 \xD1\x82\xD0\xB5\xD0\xBA\xD1\x81\xD1\x82\xD0\xB0 "
                             "\xD0\xBF\xD0\xBE-\xD1\x80\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\r\n";
    while (text.size() < 3 * Limit)
        text += line;
    return text;
}

// Each command, with the selection it starts from: -1 for none.
struct Command {
    const char *name;
    int selStart, selLength; // selLength -1: to the end
    std::function<void(OutOfMemoryCommands &, TForm1 &)> run;
    std::string (*text)() = largeText;
};

void PrintTo(const Command &c, std::ostream *os) { *os << c.name; }

class RefusedCommands : public OutOfMemoryCommands, public ::testing::WithParamInterface<Command> {
public:
    void press(int key, Qt::KeyboardModifiers mods, const QString &text) { OutOfMemoryCommands::press(key, mods, text); }
    // The change-case dialog answers UPPERCASE.
    void answerCase() {
        dialogs.modalAnswers.push_back([](QDialog *) { return int(QDialog::Accepted); });
    }
};

TEST_P(RefusedCommands, AreRefusedWithAMessageAndChangeNothing) {
    const Command &c = GetParam();
    const std::string text = c.text();
    prepare(text);
    edit().SetSelStart(c.selStart);
    edit().SetSelLength(c.selLength < 0 ? edit().GetTextLen() - c.selStart : c.selLength);
    const State before = state();
    dialogs.messageAnswers.push_back(mb::IdOk);
    {
        FailingAllocations failing = FailingAllocations::AtLeast(Limit);
        c.run(*this, *form);
        EXPECT_GT(FailingAllocations::Failures(), 0) << "the command got the memory it wanted";
    }
    QCoreApplication::processEvents();
    form->RichEditChange();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, form->UiStrings.str("out of memory"));
    EXPECT_EQ(dialogs.messages[0].caption, form->UiStrings.str("error"));
    EXPECT_EQ(dialogs.messages[0].flags, unsigned(mb::Ok | mb::IconError));
    const State after = state();
    EXPECT_TRUE(after.text == before.text) << "the text changed";
    EXPECT_EQ(after.selStart, before.selStart);
    EXPECT_EQ(after.selLength, before.selLength);
    EXPECT_EQ(after.modified, before.modified);
    EXPECT_EQ(after.canUndo, before.canUndo);
    EXPECT_EQ(after.canRedo, before.canRedo);
    EXPECT_EQ(after.clipboard, before.clipboard);
    EXPECT_EQ(after.panels, before.panels);

    // The document goes on: redo, undo back to the saved text, and a new edit.
    edit().Redo();
    EXPECT_EQ(edit().TextRange(0, 7), "line AB");
    edit().Undo();
    edit().Undo();
    EXPECT_EQ(edit().Text(), text);
    EXPECT_FALSE(edit().Modified());
    edit().SetSelStart(0);
    edit().SetSelText("new ");
    EXPECT_EQ(edit().TextRange(0, 8), "new line");
    EXPECT_EQ(edit().GetTextLen(), static_cast<int>(text.size()) + 4);
    EXPECT_TRUE(edit().Modified());
}

// Select All and a conversion or a repair: the same one pass as without a
// selection, so no more large allocations (a copy of the selection, a
// second text) than that. (Change case of all was that pass already.)
TEST_F(OutOfMemoryCommands, ASelectionOfAllTakesNoMoreMemoryThanNoSelection) {
    struct Case {
        const char *name;
        std::function<void(TForm1 &)> run;
        std::string (*text)();
    };
    const Case cases[] = {
        {"conversion by table", [](TForm1 &f) { f.EditConvertTo8->Execute(); }, garbledText},
        {"repair", [](TForm1 &f) { f.EditConvertRepair->Execute(); }, garbledText},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = c.text();
        // The large allocations the command makes: the first n for which
        // failing the n-th of them leaves it done.
        auto largeAllocations = [&](bool selectAll) {
            for (long n = 0; n < 12; ++n) {
                edit().SetText(text);
                edit().SetSelStart(0);
                if (selectAll)
                    edit().SelectAll();
                // The repair's question, if it comes, is asked first; the
                // message on the want of memory takes either answer.
                dialogs.messageAnswers.push_back(mb::IdYes);
                dialogs.messageAnswers.push_back(mb::IdOk);
                {
                    FailingAllocations failing = FailingAllocations::Nth(n, Limit);
                    c.run(*form);
                }
                dialogs.messageAnswers.clear();
                if (edit().Text() != text)
                    return n;
            }
            return -1L;
        };
        const long none = largeAllocations(false);
        ASSERT_GE(none, 0) << "the command never changed the text";
        EXPECT_EQ(largeAllocations(true), none);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, RefusedCommands,
    ::testing::Values(
        Command{"TypingOverEverything", 0, -1,
                [](OutOfMemoryCommands &t, TForm1 &) {
                    static_cast<RefusedCommands &>(t).press(Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
                }},
        Command{"CutOfEverything", 0, -1, [](OutOfMemoryCommands &, TForm1 &f) { f.EditCut->Execute(); }},
        Command{"CutByItsKey", 0, -1,
                [](OutOfMemoryCommands &t, TForm1 &) {
                    static_cast<RefusedCommands &>(t).press(Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18"));
                }},
        Command{"CopyOfEverything", 0, -1, [](OutOfMemoryCommands &, TForm1 &f) { f.EditCopy->Execute(); }},
        Command{"PasteOfALargeText", 7, 0,
                [](OutOfMemoryCommands &, TForm1 &f) {
                    QApplication::clipboard()->setText(QString(int(2 * Limit), QLatin1Char('p')));
                    QCoreApplication::processEvents();
                    f.EditPaste->Execute();
                    // The clipboard is the user's: put back for the comparison.
                    QApplication::clipboard()->setText(QStringLiteral("on the clipboard"));
                }},
        Command{"ConversionByTableOfTheWholeText", 9, 0,
                [](OutOfMemoryCommands &, TForm1 &f) { f.EditConvertToDos->Execute(); }},
        Command{"ConversionOfTheWholeText", 9, 0,
                [](OutOfMemoryCommands &, TForm1 &f) { f.EditConvertToUtf8->Execute(); }},
        Command{"ConversionByTableOfASelectionOfAll", 0, -1,
                [](OutOfMemoryCommands &, TForm1 &f) { f.EditConvertTo8->Execute(); }},
        Command{"ConversionOfASelectionOfAll", 0, -1,
                [](OutOfMemoryCommands &, TForm1 &f) { f.EditConvertToUtf8->Execute(); }},
        Command{"RepairOfASelectionOfAll", 0, -1,
                [](OutOfMemoryCommands &, TForm1 &f) { f.EditConvertRepair->Execute(); }, garbledText},
        Command{"ConversionOfALargeSelection", 3, int(2 * Limit),
                [](OutOfMemoryCommands &, TForm1 &f) { f.EditConvertTo8->Execute(); }},
        Command{"ChangeCaseOfALargeSelection", 3, int(2 * Limit),
                [](OutOfMemoryCommands &t, TForm1 &f) {
                    static_cast<RefusedCommands &>(t).answerCase();
                    f.EditChangeCase->Execute();
                }},
        Command{"ChangeCaseOfEverything", 0, -1,
                [](OutOfMemoryCommands &t, TForm1 &f) {
                    static_cast<RefusedCommands &>(t).answerCase();
                    f.EditChangeCase->Execute();
                }},
        Command{"RepairOfTheWholeText", 9, 0, [](OutOfMemoryCommands &, TForm1 &f) { f.EditConvertRepair->Execute(); },
                garbledText},
        Command{"ReplaceAll", 4, 0,
                [](OutOfMemoryCommands &, TForm1 &f) {
                    f.ReplaceDialog1->setFindText("of");
                    f.ReplaceDialog1->setReplaceText("in");
                    f.ReplaceDialog1Replace(true);
                }}),
    [](const ::testing::TestParamInfo<Command> &info) { return std::string(info.param.name); });

} // namespace
