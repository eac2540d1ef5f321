/*
 * Queries the accessible interface Qt finds for the view and checks it against the view and its
 * document. Offsets in that interface are the document's byte positions, and long answers are cut
 * so that a huge text is never handed over whole. Selections and edits made through it must show
 * up in the view and the document. The last test goes the other way: a listener writes the
 * announced events into a vector reached through a global pointer, which the test sets before its
 * actions and clears after them.
 */
#include "ViewFixture.h"

#include <QAccessible>
#include <QAccessibleInterface>

#include "editor/TextViewAccessible.h"

namespace {

class TextViewAccessibility : public ViewFixture {};

TEST_F(TextViewAccessibility, TextIsGivenARangeAtATimeAndEditsGoThroughTheDocument) {
    // One line of 300,000 bytes, then CR LF, so "last" occupies 300,002 to 300,006.
    std::string text(300'000, 'a');
    text += "\r\nlast word";
    load(text);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(iface, nullptr);
    QAccessibleTextInterface *t = iface->textInterface();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->characterCount(), doc.length());
    // The value stays empty even though there is text; clients have to ask for ranges.
    EXPECT_TRUE(iface->text(QAccessible::Value).isEmpty());
    EXPECT_EQ(t->text(300'000, 300'006), QString("\r\nlast"));
    // Asking for everything gives a bounded part.
    EXPECT_LT(t->text(0, doc.length()).size(), 100'000);
    int start = 0, end = 0;
    EXPECT_EQ(t->textAtOffset(300'003, QAccessible::WordBoundary, &start, &end), QString("last"));
    EXPECT_EQ(start, 300'002);
    // The first line alone is three times the bound, so a request for a single line has to be cut
    // as well.
    EXPECT_LT(t->textAtOffset(5, QAccessible::LineBoundary, &start, &end).size(), 100'000);

    t->setSelection(0, 300'002, 300'006);
    EXPECT_EQ(view.selectionStart(), 300'002);
    EXPECT_EQ(view.selectionEnd(), 300'006);
    QAccessibleEditableTextInterface *e = iface->editableTextInterface();
    ASSERT_NE(e, nullptr);
    // The Cyrillic letter becomes the byte 0xE6 and the LF becomes CR LF. That makes three bytes
    // in place of "last", so the caret ends at 300,002 + 3. Asking for 20 bytes in the next check
    // gives the 10 that remain.
    e->replaceText(300'002, 300'006, QString::fromUtf8("\u0436\n"));
    EXPECT_EQ(doc.text(300'000, 20), "\r\n\xE6\r\n word");
    EXPECT_EQ(t->cursorPosition(), 300'005);
}

TEST_F(TextViewAccessibility, CharacterRectsAndPointsAgree) {
    load("abc\r\ndef");
    QAccessibleTextInterface *t = QAccessible::queryAccessibleInterface(&view)->textInterface();
    // These are the first and last letters of both lines; 3 and 4, the bytes of the break, are not
    // tried. The centre of a letter must lead back to that letter, not to the next one.
    for (int p : {0, 2, 5, 7}) {
        const QRect r = t->characterRect(p);
        ASSERT_TRUE(r.isValid()) << p;
        EXPECT_EQ(t->offsetAtPoint(r.center()), p);
    }
}

// What assistive technology was told, as "kind position length".
std::vector<std::string> *announced = nullptr;

void record(QAccessibleEvent *e) {
    if (!announced)
        return;
    auto line = [](const char *kind, int position, qsizetype length) {
        return std::string(kind) + " " + std::to_string(position) + " " + std::to_string(length);
    };
    // The event type tells which class the event really is, so each cast is made only under its
    // own case.
    switch (e->type()) {
    case QAccessible::TextCaretMoved:
        announced->push_back(line("caret", static_cast<QAccessibleTextCursorEvent *>(e)->cursorPosition(), 0));
        break;
    case QAccessible::TextSelectionChanged: {
        auto *s = static_cast<QAccessibleTextSelectionEvent *>(e);
        // The length is the distance between the ends, so a selection that has gone away is
        // recorded with length 0.
        announced->push_back(line("selection", s->selectionStart(), s->selectionEnd() - s->selectionStart()));
        break;
    }
    case QAccessible::TextInserted: {
        auto *t = static_cast<QAccessibleTextInsertEvent *>(e);
        announced->push_back(line("insert", t->changePosition(), t->textInserted().size()));
        break;
    }
    case QAccessible::TextRemoved: {
        auto *t = static_cast<QAccessibleTextRemoveEvent *>(e);
        announced->push_back(line("remove", t->changePosition(), t->textRemoved().size()));
        break;
    }
    case QAccessible::TextUpdated: {
        auto *t = static_cast<QAccessibleTextUpdateEvent *>(e);
        // An update removes and inserts at once; only the length of the inserted text is recorded.
        announced->push_back(line("update", t->changePosition(), t->textInserted().size()));
        break;
    }
    default:
        break;
    }
}

TEST_F(TextViewAccessibility, MovesSelectionsAndEditsAreAnnouncedWithBoundedText) {
    load("abcdef");
    std::vector<std::string> events;
    // Set after load(), so the loading itself is not recorded.
    announced = &events;
    TextViewAccessible::setListener(record);

    view.setSelection(2, 2);
    view.setSelection(1, 4);
    view.setSelection(5, 5);
    type("x");
    press(Qt::Key_Backspace);
    view.setSelection(0, 2);
    type("y");
    view.insertText(std::string(300'000, 'z'));

    // Both are reset before the test returns, because events is a local vector and a later event
    // must not be written to it.
    TextViewAccessible::setListener(nullptr);
    announced = nullptr;
    // Dropping or typing over a selection is told as a selection of length 0, not as a caret move.
    // The last insertion adds 300,000 bytes at 1: its announced text is cut to MaxAnswer, while
    // the caret is still reported at its true place, 300,001.
    const std::vector<std::string> expected = {
        "caret 2 0", "selection 1 3", "selection 5 0", // the selection went away
        "insert 5 1", "caret 6 0",                        // typed
        "remove 5 1", "caret 5 0",                        // Backspace
        "selection 0 2", "update 0 1", "selection 1 0",   // typed over a selection
        "insert 1 " + std::to_string(TextViewAccessible::MaxAnswer), "caret 300001 0"};
    EXPECT_EQ(events, expected);
}

} // namespace
