// Input the view takes itself (an input method's commit, a drop) that
// cannot get the memory it needs: refused whole, the text and the selection
// as they were, and the owner told.
#include "support/FailingAllocations.h"
#include "ViewFixture.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>

#include <memory>

namespace {

class TextViewOutOfMemory : public ViewFixture {
protected:
    int refusals = 0;
    TextViewOutOfMemory() { view.onOutOfMemory = [this] { ++refusals; }; }
};

TEST_F(TextViewOutOfMemory, AnInputMethodsLargeCommitIsRefusedAndTheCaretStays) {
    load("abcdef\r\nghi");
    view.setSelection(5, 5);
    QInputMethodEvent e(QString(), {});
    // Replaces the three characters before the caret, as a method may.
    e.setCommitString(QString(300000, QLatin1Char('w')), -3, 3);
    {
        FailingAllocations failing = FailingAllocations::AtLeast(100000);
        QApplication::sendEvent(&view, &e);
    }
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(doc.text(), "abcdef\r\nghi");
    EXPECT_EQ(view.anchor(), 5);
    EXPECT_EQ(view.position(), 5);
    EXPECT_FALSE(doc.canUndo());
    e.setCommitString(QStringLiteral("xy"), -3, 3);
    QApplication::sendEvent(&view, &e);
    EXPECT_EQ(doc.text(), "abxyf\r\nghi");
}

TEST_F(TextViewOutOfMemory, ALargeDropIsRefusedAndTheSourceKeepsItsText) {
    load("abc def");
    view.setSelection(1, 2);
    QMimeData data;
    data.setText(QString(300000, QLatin1Char('d')));
    const QPoint at = pointOf(4) - QPoint(3, 0);
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &enter);
    QDropEvent e(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    {
        FailingAllocations failing = FailingAllocations::AtLeast(100000);
        QApplication::sendEvent(view.viewport(), &e);
    }
    EXPECT_EQ(refusals, 1);
    EXPECT_FALSE(e.isAccepted()) << "a move from elsewhere would take the text away there";
    EXPECT_EQ(doc.text(), "abc def");
    EXPECT_EQ(view.anchor(), 1);
    EXPECT_EQ(view.position(), 2);
}

// A move of the selection is an insertion at the drop and a removal where
// it was: whichever of its large allocations fails, the text is moved whole
// or not at all.
// A cut is a copy and a removal: whichever of its large allocations fails,
// the text and the clipboard both stay as they were, or both change.
TEST(TextViewOutOfMemoryCut, ACutIsDoneWholeOrNotAtAll) {
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += std::string(98, 'c') + "\r\n";
    int refused = 0;
    for (long n = 0; n < 10000; ++n) {
        TextDocument doc;
        TextView view{doc};
        view.resize(400, 300);
        view.show();
        int refusals = 0;
        view.onOutOfMemory = [&] { ++refusals; };
        doc.adopt(text);
        view.setSelection(100, 200100);
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QKeyEvent cut(QEvent::KeyPress, Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18"));
        int failures = 0;
        {
            FailingAllocations failing = FailingAllocations::Nth(n, 64 * 1024);
            QApplication::sendEvent(&view, &cut);
            failures = FailingAllocations::Failures();
        }
        const QString clipboard = QGuiApplication::clipboard()->text();
        if (refusals) {
            ++refused;
            ASSERT_TRUE(doc.text() == text) << "allocation " << n;
            EXPECT_EQ(clipboard, QStringLiteral("before")) << "allocation " << n;
            EXPECT_EQ(view.selectionStart(), 100);
            EXPECT_EQ(view.selectionEnd(), 200100);
        } else {
            ASSERT_EQ(doc.length(), static_cast<int>(text.size()) - 200000) << "allocation " << n;
            EXPECT_EQ(clipboard.size(), 200000 - 2000) << "the cut text, its breaks as the clipboard has them";
        }
        if (failures == 0)
            break;
    }
    EXPECT_GT(refused, 1) << "only the copy was refused";
}

TEST(TextViewOutOfMemoryMove, AMoveOfTheSelectionIsDoneWholeOrNotAtAll) {
    // A large block below, dragged up into the first line.
    const std::string head = "drop here\r\n";
    std::string block;
    for (int i = 0; i < 2000; ++i)
        block += std::string(98, 'b') + "\r\n";
    const std::string text = head + block;
    const std::string moved = "drop" + block + " here\r\n";
    const int from = static_cast<int>(head.size()), to = static_cast<int>(text.size());
    int refused = 0;
    for (long n = 0; n < 10000; ++n) {
        // A fresh document and view each time, so that the n-th allocation
        // is the same one in every round.
        TextDocument doc;
        TextView view{doc};
        view.setFont(QFont("DejaVu Sans Mono", 10));
        view.resize(400, 300);
        view.show();
        int refusals = 0;
        view.onOutOfMemory = [&] { ++refusals; };
        doc.adopt(text);
        view.setSelection(from, to);
        std::unique_ptr<QMimeData> data(view.createDragMimeData());
        const QPoint at = view.caretRect(4).center() - QPoint(1, 0);
        QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &enter);
        QDropEvent e(QPointF(at), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        int failures = 0;
        {
            FailingAllocations failing = FailingAllocations::Nth(n, 64 * 1024);
            QApplication::sendEvent(view.viewport(), &e);
            failures = FailingAllocations::Failures();
        }
        if (refusals) {
            ++refused;
            ASSERT_TRUE(doc.text() == text) << "allocation " << n;
            EXPECT_EQ(view.selectionStart(), from);
            EXPECT_EQ(view.selectionEnd(), to);
            EXPECT_TRUE(doc.check());
        } else {
            ASSERT_TRUE(doc.text() == moved) << "allocation " << n;
        }
        if (failures == 0)
            break;
    }
    EXPECT_GT(refused, 1) << "only one of the two edits was refused";
}

} // namespace
