/*
 * Drives TRichEdit through loads, edits, key presses, the clipboard, undo and saves, and compares
 * the results with exact bytes. Positions are byte offsets into Windows-1251 text in which a line
 * break counts as its one or two bytes. The parameterised fixture runs one four-line text through
 * a temporary file for CR LF, LF and CR; the standalone tests build their own widget for mixed
 * breaks, failures and undo. Key presses go through QApplication::sendEvent, which returns after
 * the widget has handled them, so the text can be checked on the next line.
 */
#include "editor/RichEdit.h"
#include "file/CodePageFile.h"

#include "codepage/ByteSearch.h"

#include "support/TempDir.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <gtest/gtest.h>

namespace {

// What a save of the document's Windows-1251 text writes: the buffer's bytes.
void save(const TRichEdit &edit, const QString &path) {
    SaveInPage(edit.TextHalves(), FilePath(path), Windows1251Page());
}


// "ab", "вгд" (Windows-1251), an empty line, "z".
const std::string kLines[] = {"ab", "\xE2\xE3\xE4", "", "z"};

// Has no break after "z", and the empty third line puts two breaks side by side. The text is 6
// bytes plus three breaks: 12 bytes for CR LF, 9 for LF or CR.
std::string joined(const std::string &br) {
    return kLines[0] + br + kLines[1] + br + kLines[2] + br + kLines[3];
}

struct StyleCase {
    const char *name;
    std::string br;
};

class RichEditStyles : public ::testing::TestWithParam<StyleCase> {
protected:
    TRichEdit edit;
    QTemporaryDir dir;
    // The text comes from a file rather than from SetText, so the widget has to take the break
    // style from the loaded bytes.
    void SetUp() override {
        writeBytes(dir.filePath("doc.txt"), joined(GetParam().br));
        edit.LoadFromFile(dir.filePath("doc.txt"));
    }
    int brLen() const { return static_cast<int>(GetParam().br.size()); }
};

TEST_P(RichEditStyles, LengthAndTextCountLineBreaksAsTheirBytes) {
    const std::string text = joined(GetParam().br);
    EXPECT_EQ(edit.GetTextLen(), static_cast<int>(text.size()));
    EXPECT_EQ(edit.Text(), text);
}

TEST_P(RichEditStyles, LineIndexAndLines) {
    const int b = brLen();
    // A line starts after the text and the breaks of the lines before it. With CR LF that gives 0,
    // 4, 9 and 11; the empty line adds only its break, hence 5 + 2b and then 5 + 3b.
    const int starts[] = {0, 2 + b, 5 + 2 * b, 5 + 3 * b};
    for (int line = 0; line < 4; ++line) {
        EXPECT_EQ(edit.LineIndex(line), starts[line]) << "line " << line;
        EXPECT_EQ(edit.Line(line), kLines[line]) << "line " << line;
    }
    // Lines are numbered 0 to 3, so 4 is the first number past the end: LineIndex answers -1 and
    // Line an empty string.
    EXPECT_EQ(edit.LineIndex(4), -1);
    EXPECT_EQ(edit.Line(4), "");
    EXPECT_EQ(edit.LineCount(), 4);
}

TEST_P(RichEditStyles, PositionsRoundTripAndCaretPos) {
    const std::string text = joined(GetParam().br);
    for (int p = 0; p <= static_cast<int>(text.size()); ++p) {
        edit.SetSelStart(p);
        // A position between CR and LF is moved back before the CR: in "ab\r\n" asking for 3 gives
        // 2. The length test keeps this to the CR LF style, as the place after a lone CR is a real
        // line start, and p > 0 guards the read of text[p - 1].
        const bool insideCrLf = brLen() == 2 && p > 0 && text[p - 1] == '\r';
        EXPECT_EQ(edit.SelStart(), insideCrLf ? p - 1 : p) << "position " << p;
        EXPECT_EQ(edit.SelLength(), 0);
    }
    // CaretPos gives the column as x and the line as y, both from 0, so two letters into the
    // second line is (2, 1).
    edit.SetSelStart(edit.LineIndex(1) + 2);
    EXPECT_EQ(edit.CaretPos(), QPoint(2, 1));
    edit.SetSelStart(edit.LineIndex(3));
    EXPECT_EQ(edit.CaretPos(), QPoint(0, 3));
}

TEST_P(RichEditStyles, SelTextReadsAndReplacesAcrossLineBreaks) {
    const std::string &br = GetParam().br;
    edit.SetSelStart(1);
    // Takes "b", the whole break and two of the three Cyrillic letters. The break counts by its
    // bytes, so the length is 5 for CR LF and 4 for the others.
    edit.SetSelLength(1 + brLen() + 2);
    EXPECT_EQ(edit.SelText(), "b" + br + "\xE2\xE3");

    // The inserted CR LF has to turn into the document's own break, so an LF document receives
    // "X\nY". The caret check relies on this: 1 + 2 + brLen() is 5 with CR LF and 4 otherwise.
    edit.SetSelText("X\r\nY");
    EXPECT_EQ(edit.Text(), "aX" + br + "Y\xE4" + br + br + "z");
    EXPECT_EQ(edit.SelStart(), 1 + 2 + brLen()); // caret after the new text
    EXPECT_EQ(edit.SelLength(), 0);
    EXPECT_TRUE(edit.Modified());
}

TEST_P(RichEditStyles, SaveWritesTheFileBackUnchanged) {
    save(edit, dir.filePath("out.txt"));
    EXPECT_EQ(readBytes(dir.filePath("out.txt")), joined(GetParam().br));
}

// The empty first argument leaves the suite without a prefix, and the lambda names the cases by
// StyleCase::name. GoogleTest needs those names to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(, RichEditStyles,
                         ::testing::Values(StyleCase{"CrLf", "\r\n"}, StyleCase{"Lf", "\n"},
                                           StyleCase{"Cr", "\r"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RichEdit, EveryByteValueRoundTripsThroughLoadAndSave) {
    for (const std::string br : {"\r\n", "\n", "\r"}) {
        std::string bytes;
        for (int b = 0; b < 256; ++b) {
            // CR and LF are left out because they would count as breaks themselves. The other 254
            // values, NUL included, must survive.
            if (b == '\r' || b == '\n')
                continue;
            bytes += static_cast<char>(b);
            // Puts a break after the values 63, 127, 191 and 255, so the data also ends with one.
            // The total is 262 bytes with CR LF and 258 with a single-byte break.
            if (b % 64 == 63)
                bytes += br;
        }
        QTemporaryDir dir;
        writeBytes(dir.filePath("all.bin"), bytes);
        TRichEdit edit;
        edit.LoadFromFile(dir.filePath("all.bin"));
        EXPECT_EQ(edit.GetTextLen(), static_cast<int>(bytes.size()));
        save(edit, dir.filePath("back.bin"));
        EXPECT_EQ(readBytes(dir.filePath("back.bin")), bytes);
    }
}

TEST(RichEdit, LoadThenSaveWritesEveryBreakAsItCame) {
    const struct {
        const char *file, *saved;
    } cases[] = {
        {"a\nb\r\nc\rd\n", "a\nb\r\nc\rd\n"}, // mixed: each break kept
        {"a\r\nb\nc", "a\r\nb\nc"},
        {"a\r\r\nb", "a\r\r\nb"},
        {"x\r\ny", "x\r\ny"},               // no final break, none added
        {"\r", "\r"},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        writeBytes(dir.filePath("in.txt"), c.file);
        TRichEdit edit;
        edit.LoadFromFile(dir.filePath("in.txt"));
        save(edit, dir.filePath("out.txt"));
        EXPECT_EQ(readBytes(dir.filePath("out.txt")), c.saved) << c.file;
    }
}

TEST(RichEdit, BackwardSelectionReportsItsEndAsCaret) {
    TRichEdit edit;
    edit.SetText("one\r\ntwo");
    edit.SetSelStart(8);
    // Five steps cover six bytes, because the caret crosses CR LF at once: 8, 7, 6, 5, 3, 2. The
    // selection is then 2 to 8, and CaretPos still reports 8, three bytes into the line that
    // starts at 5.
    for (int i = 0; i < 5; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::ShiftModifier);
        QApplication::sendEvent(&edit, &press);
    }
    EXPECT_EQ(edit.SelStart(), 2);
    EXPECT_EQ(edit.SelLength(), 6);
    EXPECT_EQ(edit.CaretPos(), QPoint(3, 1)); // the larger end, not the caret
}

TEST(RichEdit, LineIsCutAt4096Characters) {
    TRichEdit edit;
    // The 904 characters past the limit are dropped from the answer and do not spill into the next
    // line number, so Line(1) is still "y".
    edit.SetText(std::string(5000, 'x') + "\r\ny");
    EXPECT_EQ(edit.Line(0).size(), 4096u);
    EXPECT_EQ(edit.Line(1), "y");
}

TEST(RichEdit, TypedCharactersOutsideTheCodePageBecomeQuestionMarks) {
    TRichEdit edit;
    // U+0416 has a place in Windows-1251, byte 0xC6. The other two have none, and each turns into
    // a single question mark.
    const QString typed[] = {QStringLiteral("\u0416"), QStringLiteral("\u00E9"), QStringLiteral("\u4E2D")};
    for (const QString &t : typed) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, t);
        QApplication::sendEvent(&edit, &press);
    }
    EXPECT_EQ(edit.Text(), "\xC6??");
}

TEST(RichEdit, PastedTextIsMappedToTheCodePageAndItsLineBreaks) {
    TRichEdit edit;
    edit.SetText("[]");
    edit.SetSelStart(1);
    // The clipboard holds three Cyrillic letters, a no-break space, an accented e and all three
    // kinds of break. The no-break space maps to 0xA0 and the accented e to a question mark; the
    // breaks all arrive as CR LF, in a document that had no break of its own.
    QApplication::clipboard()->setText(QString::fromUtf8("\xD0\x9C\xD0\xB8\xD1\x80\xC2\xA0\xC3\xA9\r\nx\ry\nz"));
    edit.PasteFromClipboard();
    EXPECT_EQ(edit.Text(), "[\xCC\xE8\xF0\xA0?\r\nx\r\ny\r\nz]");
}

TEST(RichEdit, CopyKeepsNoBreakSpaces) {
    TRichEdit edit;
    // The literal is split because "b" is a hex digit: written in one piece, it would be read as
    // part of the \xA0 escape.
    edit.SetText("a\xA0" "b\r\nc");
    edit.SelectAll();
    edit.CopyToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("a\xC2\xA0" "b\nc"));
}

TEST(RichEdit, ModifiedIsSetByEditsAndUndoAndClearedOnlyByCallers) {
    TRichEdit edit;
    edit.SetText("abc");
    // Drops whatever SetText left to undo, so that CanUndo below can turn true only through the
    // typed letter.
    edit.ClearUndo();
    edit.SetModified(false);
    EXPECT_FALSE(edit.CanUndo());

    edit.SetSelStart(3);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_D, Qt::NoModifier, QStringLiteral("d"));
    QApplication::sendEvent(&edit, &press);
    EXPECT_EQ(edit.Text(), "abcd");
    EXPECT_TRUE(edit.Modified());
    EXPECT_TRUE(edit.CanUndo());

    // Makes "abcd" the unmodified state. Undo then leads away from it to "abc", which is why
    // Modified comes back on.
    edit.SetModified(false);
    edit.Undo();
    EXPECT_EQ(edit.Text(), "abc");
    EXPECT_TRUE(edit.Modified()) << "undo is an edit too";
}

TEST(RichEdit, SelTextReplacementIsOneUndoStep) {
    TRichEdit edit;
    edit.SetText("hello\r\nworld");
    edit.ClearUndo();
    edit.SetSelStart(2);
    // Six bytes from 2 are "llo", CR LF and "w", so the replacement joins "he" to "orld". Removal
    // and insertion must undo together: one Undo restores the text and leaves nothing more to
    // undo.
    edit.SetSelLength(6);
    edit.SetSelText("1\r\n2\r\n3");
    EXPECT_EQ(edit.Text(), "he1\r\n2\r\n3orld");
    edit.Undo();
    EXPECT_EQ(edit.Text(), "hello\r\nworld");
    EXPECT_FALSE(edit.CanUndo());
}

TEST(RichEdit, ReadsLeaveTheGapWhereTheLastEditPutIt) {
    // Text, search, lines and save read the buffer's halves in place: the
    // edit after them is as cheap as the one before, however long the text.
    QTemporaryDir dir;
    TRichEdit edit;
    edit.SetText("first line\r\nsecond \xEF\xF0\xE8\xE2\xE5\xF2 line\r\nthird line");
    // The first line and its break take 12 bytes and "second " 7, so the word starts at 19 and 21
    // lies after two of its letters. Inserting "x" there leaves the gap at 22, with text on both
    // sides of it.
    edit.SetSelStart(21); // inside the Cyrillic word
    edit.SetSelText("x");
    const std::string text = "first line\r\nsecond \xEF\xF0x\xE8\xE2\xE5\xF2 line\r\nthird line";
    const size_t gap = edit.TextHalves().first.size();
    ASSERT_EQ(gap, 22u);
    ASSERT_FALSE(edit.TextHalves().second.empty());

    EXPECT_EQ(edit.Text(), text);
    // A match across the gap, one after it, whole word judged across it.
    EXPECT_EQ(edit.FindText("\xCF\xD0X\xC8", 0, edit.GetTextLen(), 0), 19);
    EXPECT_EQ(edit.FindText("\xEF\xF0x\xE8\xE2\xE5\xF2", 0, edit.GetTextLen(), stWholeWord), 19);
    // The two letters end right at the gap and a letter follows beyond it. A check that stopped at
    // the end of the first half would wrongly take them for a whole word.
    EXPECT_EQ(edit.FindText("\xEF\xF0", 0, edit.GetTextLen(), stWholeWord), -1); // a letter follows, past the gap
    EXPECT_EQ(edit.FindText("third", 0, edit.GetTextLen(), stWholeWord), 33);
    EXPECT_EQ(edit.Line(1), "second \xEF\xF0x\xE8\xE2\xE5\xF2 line");
    EXPECT_EQ(edit.LineIndex(2), 33);
    // Offset 22 is the first byte of the second half.
    EXPECT_EQ(edit.ByteAt(22), 0xE8);
    save(edit, dir.filePath("out.txt"));
    EXPECT_EQ(readBytes(dir.filePath("out.txt")), text);
    // An unchanged first half shows that none of the reads, searches or the save above moved the
    // gap.
    EXPECT_EQ(edit.TextHalves().first.size(), gap);
    EXPECT_EQ(std::string(edit.TextHalves().first) + std::string(edit.TextHalves().second), text);
}

TEST(RichEdit, LoadFailuresRaise) {
    QTemporaryDir dir;
    TRichEdit edit;
    // The failures are, in turn, a directory in place of a file, a missing file, 11 bytes against
    // a limit of 10, and a save into a directory that does not exist.
    EXPECT_THROW(edit.LoadFromFile(dir.path()), EFileError);
    EXPECT_THROW(edit.LoadFromFile(dir.filePath("missing.txt")), EFileError);
    writeBytes(dir.filePath("big.txt"), "0123456789A");
    edit.SetTextLimit(10);
    EXPECT_THROW(edit.LoadFromFile(dir.filePath("big.txt")), EFileError);
    EXPECT_THROW(save(edit, dir.filePath("no/such/dir/x.txt")), EFileError);
}

} // namespace

namespace {

TEST(RichEdit, ByteAtReadsTextAndLineBreakBytes) {
    TRichEdit edit;
    edit.SetText("a\xFF\r\nb");
    // 0xFF has to come back as 255: read as a signed char it would be -1, the answer for positions
    // outside the text.
    const int expected[] = {'a', 0xFF, '\r', '\n', 'b'};
    for (int p = 0; p < 5; ++p)
        EXPECT_EQ(edit.ByteAt(p), expected[p]) << p;
    EXPECT_EQ(edit.ByteAt(-1), -1);
    EXPECT_EQ(edit.ByteAt(5), -1);
}

} // namespace

namespace {

void press(TRichEdit &edit, Qt::Key key) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&edit, &e);
}

} // namespace

// A file of mixed breaks comes back byte for byte; Enter types the style of
// its first break; keys that bring a CR and an LF together leave the caret
// out of the CR LF they make.
TEST(RichEdit, MixedBreaksAreKeptAndEditedAsTheyStand) {
    QTemporaryDir dir;
    const std::string bytes = "a\rb\nc\r\nd";
    writeBytes(dir.filePath("mixed.txt"), bytes);
    TRichEdit edit;
    edit.LoadFromFile(dir.filePath("mixed.txt"));
    EXPECT_EQ(edit.Text(), bytes);
    EXPECT_TRUE(edit.MixedLineBreaks());
    EXPECT_EQ(edit.LineCount(), 4);
    EXPECT_EQ(edit.Line(2), "c");
    save(edit, dir.filePath("out.txt"));
    EXPECT_EQ(readBytes(dir.filePath("out.txt")), bytes);

    edit.SetSelStart(3); // after "b"
    press(edit, Qt::Key_Backspace);
    // With "b" gone, the CR and the LF beside it become one break, so four lines become three. The
    // caret would stand at 2, between the two bytes, and is put at 1.
    EXPECT_EQ(edit.Text(), "a\r\nc\r\nd");
    EXPECT_EQ(edit.LineCount(), 3);
    EXPECT_EQ(edit.SelStart(), 1) << "before the CR LF, not inside it";
    edit.Undo();
    EXPECT_EQ(edit.Text(), bytes);
    EXPECT_EQ(edit.LineCount(), 4);

    edit.SetSelStart(1);
    press(edit, Qt::Key_Return);
    // The first break is a lone CR, so Enter inserts one byte and leaves the caret at 2, before
    // the old CR. Two CRs are no pair, so Delete takes just one of them.
    EXPECT_EQ(edit.Text(), "a\r\rb\nc\r\nd");
    press(edit, Qt::Key_Delete); // the CR after the caret goes: one byte
    EXPECT_EQ(edit.Text(), "a\rb\nc\r\nd");
}

TEST(RichEdit, ConvertingMixedBreaksIsOneUndoStep) {
    TRichEdit edit;
    QTemporaryDir dir;
    writeBytes(dir.filePath("mixed.txt"), "a\nb\r\nc\r");
    edit.LoadFromFile(dir.filePath("mixed.txt"));
    // Marks the loaded text as unmodified, so the undo below, which returns to exactly this state,
    // has to clear Modified.
    edit.SetModified(false);
    edit.SetSelStart(2);
    edit.ConvertLineBreaks(LineBreak::CrLf);
    EXPECT_EQ(edit.Text(), "a\r\nb\r\nc\r\n");
    EXPECT_FALSE(edit.MixedLineBreaks());
    EXPECT_EQ(edit.lineBreakStyle(), LineBreak::CrLf);
    // Converting sends the caret to the start; undo brings back both the text and the old position
    // 2.
    EXPECT_EQ(edit.SelStart(), 0);
    EXPECT_TRUE(edit.Modified());
    edit.Undo();
    EXPECT_EQ(edit.Text(), "a\nb\r\nc\r");
    EXPECT_EQ(edit.lineBreakStyle(), LineBreak::Lf);
    EXPECT_TRUE(edit.MixedLineBreaks());
    EXPECT_FALSE(edit.Modified());
    EXPECT_EQ(edit.SelStart(), 2);
    // One Undo used up the history, so the conversion was a single step and the load left none
    // behind.
    EXPECT_FALSE(edit.CanUndo());
}

// Undoing every edit since the save clears Modified; redo sets it again.
TEST(RichEdit, SetModifiedFalseMarksTheSavePoint) {
    TRichEdit edit;
    edit.SetText("abc");
    edit.SetModified(false);
    edit.SetSelStart(3);
    edit.SetSelText("d");
    EXPECT_TRUE(edit.Modified());
    edit.Undo();
    EXPECT_FALSE(edit.Modified());
    edit.Redo();
    EXPECT_TRUE(edit.Modified());
}
