// Input the view takes itself (an input method's commit, a drop) that
// cannot get the memory it needs: refused whole, the text and the selection
// as they were, and the owner told.
#include "support/FailingAllocations.h"
#include "ViewFixture.h"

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
// it was: whichever allocation fails, the text is moved whole or not at all.
TEST_F(TextViewOutOfMemory, AMoveOfTheSelectionIsDoneWholeOrNotAtAll) {
    std::string text(20000, 'a');
    text += std::string(20000, 'b');
    int refused = 0;
    for (long n = 0; n < 10000; ++n) {
        load(text);
        view.setSelection(0, 20000);
        refusals = 0;
        std::unique_ptr<QMimeData> data(view.createDragMimeData());
        const QPoint at = pointOf(30000) - QPoint(3, 0);
        QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &enter);
        QDropEvent e(QPointF(at), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        int failures = 0;
        {
            FailingAllocations failing = FailingAllocations::Nth(n);
            QApplication::sendEvent(view.viewport(), &e);
            failures = FailingAllocations::Failures();
        }
        if (refusals) {
            ++refused;
            ASSERT_TRUE(doc.text() == text) << "allocation " << n;
            EXPECT_EQ(view.selectionStart(), 0);
            EXPECT_EQ(view.selectionEnd(), 20000);
            EXPECT_TRUE(doc.check());
        } else {
            ASSERT_TRUE(doc.text() == std::string(10000, 'b') + std::string(20000, 'a') + std::string(10000, 'b'))
                << "allocation " << n;
        }
        if (failures == 0)
            break;
    }
    EXPECT_GT(refused, 0);
}

} // namespace
