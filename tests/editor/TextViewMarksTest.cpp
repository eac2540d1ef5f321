#include "ViewFixture.h"

#include "editor/ScreenChars.h"

#include <QClipboard>
#include <QImage>

namespace {

class TextViewMarks : public ViewFixture {
protected:
    // Whether the viewport shows anything but the background inside rect.
    bool drawsIn(QRect rect) {
        const QImage image = view.viewport()->grab().toImage();
        const QColor base = view.palette().color(QPalette::Base);
        rect &= image.rect();
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (image.pixelColor(x, y) != base)
                    return true;
        return false;
    }
    // The cell of the character at pos: between its caret places.
    QRect cell(int pos) const {
        const QRect a = view.caretRect(pos);
        const QRect b = view.caretRect(pos + 1);
        return QRect(QPoint(a.x() + 1, a.top() + 1), QPoint(b.x() - 1, a.bottom() - 1));
    }
};

// Each control byte takes a letter's width in the fixed-pitch font, and
// some width in the proportional one.
TEST_F(TextViewMarks, AControlByteIsAsWideAsALetter) {
    const std::pair<const char *, bool> fonts[] = {{"DejaVu Sans Mono", true}, {"DejaVu Sans", false}};
    for (const auto &[family, fixedPitch] : fonts) {
        view.setFont(QFont(family, 10));
        load("a");
        const int letter = view.caretRect(1).x() - view.caretRect(0).x();
        for (int b = 0; b < 256; ++b) {
            if (!screenchars::isControl(static_cast<unsigned char>(b)))
                continue;
            load(std::string(1, static_cast<char>(b)) + "a");
            const int width = view.caretRect(1).x() - view.caretRect(0).x();
            if (fixedPitch)
                EXPECT_EQ(width, letter) << family << " byte " << b;
            else
                EXPECT_GE(width, letter / 2) << family << " byte " << b;
        }
    }
}

TEST_F(TextViewMarks, TheCaretStopsBeforeAndAfterEachControlByte) {
    load(std::string("a\f\x1b") + '\0' + "\x1a" + "b");
    view.setSelection(0, 0);
    int lastX = view.caretRect(0).x();
    for (int p = 1; p <= 6; ++p) {
        press(Qt::Key_Right);
        ASSERT_EQ(view.position(), p);
        const int x = view.caretRect(p).x();
        EXPECT_GT(x, lastX) << p;
        lastX = x;
        EXPECT_EQ(view.positionAt(QPoint(x, view.caretRect(p).center().y())), p);
    }
}

TEST_F(TextViewMarks, ControlBytesAreDrawnSelectedAndCopiedAsThemselves) {
    load("a\fb");
    EXPECT_TRUE(drawsIn(cell(1)));
    view.setHideSelection(false);
    view.setSelection(1, 2);
    const QImage image = view.viewport()->grab().toImage();
    const QRect c = cell(1);
    const QRgb highlight = view.palette().color(QPalette::Highlight).rgb();
    int highlighted = 0;
    for (int y = c.top(); y <= c.bottom(); ++y)
        for (int x = c.left(); x <= c.right(); ++x)
            highlighted += image.pixel(x, y) == highlight;
    EXPECT_GT(highlighted, c.width() * c.height() / 4);
    view.copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("\f"));
}

// The colour of a control byte stays on it: the rows after it keep the
// text's colour.
TEST_F(TextViewMarks, TextAfterAControlByteKeepsItsColour) {
    load("\x1b\tx\r\nHHHH");
    view.setShowBlanks(true);
    const QImage image = view.viewport()->grab().toImage();
    const QRect row = view.caretRect(5).united(view.caretRect(9));
    const QRgb text = view.palette().color(QPalette::Text).rgb();
    bool textColour = false;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x <= row.right(); ++x)
            textColour = textColour || image.pixel(x, y) == text;
    EXPECT_TRUE(textColour);
}

TEST_F(TextViewMarks, BlanksAndTabsAreMarkedOnlyWhenAsked) {
    load("a b\tc");
    ASSERT_FALSE(view.showBlanks());
    EXPECT_FALSE(drawsIn(cell(1)));
    EXPECT_FALSE(drawsIn(cell(3)));
    view.setShowBlanks(true);
    EXPECT_TRUE(drawsIn(cell(1)));
    EXPECT_TRUE(drawsIn(cell(3)));
    EXPECT_EQ(doc.text(), "a b\tc") << "the text is not touched";
}

// Far along a long unwrapped line, laid out in pieces, each blank and tab
// on the screen is marked in its own cell, in either font; the line's end
// mark follows its last character.
TEST_F(TextViewMarks, MarksFarAlongALongLineSitInTheirCells) {
    view.setWordWrap(false);
    view.setShowBlanks(true);
    std::string line;
    while (line.size() < 9000)
        line += "ab\tc d  \x1b\xEF ";
    for (const char *family : {"DejaVu Sans Mono", "DejaVu Sans"}) {
        SCOPED_TRACE(family);
        view.setFont(QFont(family, 10));
        load(line + "\r\nx");
        const int far = 7000;
        view.setSelection(far, far);
        view.ensureCaretVisible();
        QCoreApplication::processEvents();
        ASSERT_TRUE(view.caretRect(far).isValid());
        int checked = 0;
        for (int p = far - 40; p < far + 10; ++p) {
            const QRect c = cell(p);
            // A tab just short of its stop is too narrow to show anything.
            if (c.left() < 0 || c.right() >= view.viewport()->width() || c.width() < 4)
                continue;
            const char b = line[size_t(p)];
            if (b == ' ' || b == '\t' || b == '\x1b') {
                EXPECT_TRUE(drawsIn(c)) << "byte " << int(b) << " at " << p;
                ++checked;
            }
        }
        EXPECT_GE(checked, 6);
        view.setSelection(int(line.size()), int(line.size()));
        view.ensureCaretVisible();
        QCoreApplication::processEvents();
        const QRect end = view.caretRect(int(line.size()));
        ASSERT_TRUE(end.isValid());
        EXPECT_TRUE(drawsIn(QRect(end.x() + 2, end.top(), 12, end.height())));
    }
}

// Each kind of line break has a mark of its own after the line.
TEST_F(TextViewMarks, LineEndMarksTellTheThreeBreaksApart) {
    view.setShowBlanks(true);
    std::vector<QImage> marks;
    for (const char *brk : {"\r\n", "\n", "\r"}) {
        load(std::string("ab") + brk + "c");
        ASSERT_EQ(doc.lineCount(), 2) << brk;
        const QRect after(view.caretRect(2).x() + 1, view.caretRect(2).top(), 60, view.caretRect(2).height());
        ASSERT_TRUE(drawsIn(after)) << brk;
        marks.push_back(view.viewport()->grab().toImage().copy(after));
        view.setShowBlanks(false);
        EXPECT_FALSE(drawsIn(after)) << brk;
        view.setShowBlanks(true);
    }
    EXPECT_NE(marks[0], marks[1]);
    EXPECT_NE(marks[0], marks[2]);
    EXPECT_NE(marks[1], marks[2]);
    // The last line has no break, so no mark.
    const QRect afterLast(view.caretRect(doc.length()).x() + 1, view.caretRect(doc.length()).top(), 60,
                          view.caretRect(0).height());
    EXPECT_FALSE(drawsIn(afterLast));
}

// The line-break marks follow the font: after a change of font they are
// drawn as in a view that started in it.
TEST_F(TextViewMarks, LineEndMarksFollowAFontChange) {
    view.setShowBlanks(true);
    load("ab\r\nc");
    view.viewport()->grab(); // the marks drawn in the first font
    view.setFont(QFont("DejaVu Sans", 16));

    TextDocument fresh;
    fresh.adopt(doc.text());
    TextView other(fresh);
    other.setFont(view.font());
    other.resize(view.size());
    other.show();
    other.setShowBlanks(true);
    const QRect at = view.caretRect(2);
    ASSERT_EQ(other.caretRect(2), at);
    const QRect after(at.x() + 1, at.top(), 80, at.height());
    ASSERT_TRUE(drawsIn(after));
    EXPECT_EQ(view.viewport()->grab().toImage().copy(after), other.viewport()->grab().toImage().copy(after));
}

} // namespace
