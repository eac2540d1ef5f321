// Positions a UTF-8 document gives outside the editor: assistive technology
// and input methods count UTF-16 units, the control's caret column counts
// characters.
#include "ViewFixture.h"

#include "editor/RichEdit.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QInputMethodEvent>

#include <string>

namespace {

// "П→😀中 x": bytes 0 2 5 9 12 13, units 0 1 2 4 5 6.
const std::string Line = "\xD0\x9F\xE2\x86\x92\xF0\x9F\x98\x80\xE4\xB8\xAD x";

class Utf8Positions : public ViewFixture {
protected:
    QAccessibleTextInterface *text() { return QAccessible::queryAccessibleInterface(&view)->textInterface(); }
};

struct Place {
    int bytes, units;
};
const Place Places[] = {{0, 0}, {2, 1}, {5, 2}, {9, 4}, {12, 5}, {13, 6}, {14, 7}};

TEST_F(Utf8Positions, AssistiveTechnologyCountsUnits) {
    // A second line after the first, so that offsets run on across lines.
    loadUtf8(Line + "\r\n" + Line);
    QAccessibleTextInterface *t = text();
    const QString whole = QString::fromUtf8(Line + "\r\n" + Line);
    EXPECT_EQ(t->characterCount(), whole.size());
    for (const int lineBytes : {0, 16}) {
        const int lineUnits = lineBytes ? 9 : 0;
        for (const Place &p : Places) {
            view.setSelection(lineBytes + p.bytes, lineBytes + p.bytes);
            EXPECT_EQ(t->cursorPosition(), lineUnits + p.units) << p.bytes;
            t->setCursorPosition(lineUnits + p.units);
            EXPECT_EQ(view.position(), lineBytes + p.bytes) << p.units;
        }
    }
    EXPECT_EQ(t->text(2, 5), whole.mid(2, 3));
    t->setSelection(0, 2, 5);
    EXPECT_EQ(view.selectionStart(), 5);
    EXPECT_EQ(view.selectionEnd(), 12);
    int start = -1, end = -1;
    t->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(2, 5));
    EXPECT_EQ(t->textAtOffset(2, QAccessible::CharBoundary, &start, &end), QString::fromUtf8("\xF0\x9F\x98\x80"));
    EXPECT_EQ(std::pair(start, end), std::pair(2, 4));
    EXPECT_EQ(t->textBeforeOffset(4, QAccessible::CharBoundary, &start, &end), QString::fromUtf8("\xF0\x9F\x98\x80"));
    EXPECT_EQ(t->textAfterOffset(9, QAccessible::WordBoundary, &start, &end).isEmpty(), false);
    QAccessible::queryAccessibleInterface(&view)->editableTextInterface()->replaceText(2, 4, QStringLiteral("ab"));
    EXPECT_EQ(doc.text().substr(0, 9), "\xD0\x9F\xE2\x86\x92" "ab\xE4\xB8");
    EXPECT_EQ(t->characterCount(), whole.size());
}

TEST_F(Utf8Positions, InputMethodsCountUnitsOfTheSurroundingText) {
    loadUtf8(Line);
    for (const Place &p : Places) {
        view.setSelection(0, p.bytes);
        const QString around = view.inputMethodQuery(Qt::ImSurroundingText).toString();
        EXPECT_EQ(around, QString::fromUtf8(Line));
        EXPECT_EQ(view.inputMethodQuery(Qt::ImCursorPosition).toInt(), p.units) << p.bytes;
        EXPECT_EQ(view.inputMethodQuery(Qt::ImAnchorPosition).toInt(), 0);
    }
    // A method that replaces the emoji and "中" before the caret (three
    // units back, three long) with a word.
    view.setSelection(12, 12);
    QInputMethodEvent e(QString(), {});
    e.setCommitString(QStringLiteral("zz"), -3, 3);
    QApplication::sendEvent(&view, &e);
    EXPECT_EQ(doc.text(), "\xD0\x9F\xE2\x86\x92zz x");
    EXPECT_EQ(view.position(), 7);
}

// The control's caret column counts characters, as the status bar shows it.
TEST(Utf8CaretPos, CountsCharacters) {
    TRichEdit edit;
    edit.SetEncoding(TextEncoding::Utf8);
    edit.SetText("first\r\n" + Line);
    for (const auto [bytes, chars] : {std::pair(0, 0), std::pair(2, 1), std::pair(9, 3), std::pair(14, 6)}) {
        edit.SetSelStart(7 + bytes);
        EXPECT_EQ(edit.CaretPos(), QPoint(chars, 1)) << bytes;
    }
}

} // namespace
