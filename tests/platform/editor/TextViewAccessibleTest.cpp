/*
 * Reads and edits a text view through Qt's accessibility interfaces and compares the results with
 * the document and view behind them. Offsets are document positions, in which CR LF counts as two.
 * Requests for long stretches must return a bounded part.
 */
#include "ViewFixture.h"

#include <QAccessible>
#include <QAccessibleInterface>

namespace {

class TextViewAccessibility : public ViewFixture {};

TEST_F(TextViewAccessibility, TextIsGivenARangeAtATimeAndEditsGoThroughTheDocument) {
    std::string text(300'000, 'a');
    text += "\r\nlast word";
    load(text);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(iface, nullptr);
    QAccessibleTextInterface *t = iface->textInterface();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->characterCount(), doc.length());
    EXPECT_TRUE(iface->text(QAccessible::Value).isEmpty());
    EXPECT_EQ(t->text(300'000, 300'006), QString("\r\nlast"));
    // Asking for everything gives a bounded part.
    EXPECT_LT(t->text(0, doc.length()).size(), 100'000);
    int start = 0, end = 0;
    EXPECT_EQ(t->textAtOffset(300'003, QAccessible::WordBoundary, &start, &end), QString("last"));
    EXPECT_EQ(start, 300'002);
    // This line is 300,000 characters long, so even a single line has to be cut.
    EXPECT_LT(t->textAtOffset(5, QAccessible::LineBoundary, &start, &end).size(), 100'000);

    t->setSelection(0, 300'002, 300'006);
    EXPECT_EQ(view.selectionStart(), 300'002);
    EXPECT_EQ(view.selectionEnd(), 300'006);
    QAccessibleEditableTextInterface *e = iface->editableTextInterface();
    ASSERT_NE(e, nullptr);
    // The letter is stored as one byte and "\n" as CR LF, so the caret ends at 300,002 + 3.
    e->replaceText(300'002, 300'006, QString::fromUtf8("\u0436\n"));
    EXPECT_EQ(doc.text(300'000, 20), "\r\n\xE6\r\n word");
    EXPECT_EQ(t->cursorPosition(), 300'005);
}

TEST_F(TextViewAccessibility, CharacterRectsAndPointsAgree) {
    load("abc\r\ndef");
    QAccessibleTextInterface *t = QAccessible::queryAccessibleInterface(&view)->textInterface();
    // Positions 3 and 4 are the line break and are left out; 5 and 7 are "d" and "f".
    for (int p : {0, 2, 5, 7}) {
        const QRect r = t->characterRect(p);
        ASSERT_TRUE(r.isValid()) << p;
        EXPECT_EQ(t->offsetAtPoint(r.center()), p);
    }
}

} // namespace
