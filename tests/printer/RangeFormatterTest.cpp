#include "printer/RangeFormatter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Lays out on an image; pixel sizes keep the figures independent of its dpi.
class RangeFormatterTest : public ::testing::Test {
protected:
    RangeFormatterTest() : image(600, 400, QImage::Format_RGB32) {
        font.setFamily("DejaVu Sans");
        font.setPixelSize(20);
        lineHeight = QFontMetricsF(font, &image).height();
    }

    // A rectangle with room for two and a half lines: two lines fit.
    EdgeRect twoLines(int width = 500) const {
        return {10, 10, 10 + width, 10 + int(std::ceil(lineHeight * 2.5))};
    }

    int measure(const QString &text, int start, int end, const EdgeRect &rect) {
        return formatTextRange(nullptr, &image, text, font, start, end, rect);
    }

    QImage render(const QString &text, int start, int end, const EdgeRect &rect, int *next = nullptr) {
        QImage out(image.size(), QImage::Format_RGB32);
        out.fill(Qt::white);
        QPainter p(&out);
        const int n = formatTextRange(&p, &out, text, font, start, end, rect);
        if (next)
            *next = n;
        return out;
    }

    QImage image;
    QFont font;
    qreal lineHeight = 0;
};

} // namespace

TEST_F(RangeFormatterTest, FirstPositionThatDidNotFitIsTheThirdLine) {
    struct Case {
        const char *what;
        QString text;
        int start;
        int expected;
    };
    const Case cases[] = {
        {"LF", "aaa\nbbb\nccc\nddd", 0, 8},
        {"CR LF counts two", "aaa\r\nbbb\r\nccc\r\nddd", 0, 10},
        {"CR", "aaa\rbbb\rccc", 0, 8},
        {"paragraph separator", QString("aaa") + QChar(0x2029) + "bbb" + QChar(0x2029) + "ccc", 0, 8},
        {"empty lines take a line each", "a\n\n\nb", 0, 3},
        {"empty line between CR LF", "aaa\r\n\r\nccc", 0, 7},
        {"start in mid-line", "aaa\nbbb\nccc\n", 1, 8},
        {"start on a line break", "aaa\nbbb\nccc\n", 3, 8},
    };
    for (const Case &c : cases)
        EXPECT_EQ(measure(c.text, c.start, int(c.text.size()), twoLines()), c.expected) << c.what;
}

TEST_F(RangeFormatterTest, RangeThatFitsReturnsItsEnd) {
    EXPECT_EQ(measure("aaa\nbbb\nccc\nddd", 0, 5, twoLines()), 5);   // ends inside line two
    EXPECT_EQ(measure("aaa\nbbb\nccc\nddd", 4, 11, twoLines()), 11); // two lines from line two
    EXPECT_EQ(measure("aaa\r\nbbb\r\n", 0, 10, twoLines()), 10);     // trailing break needs no line
    EXPECT_EQ(measure("aaa", 0, 50, twoLines()), 3);                   // end clamped to the text
    EXPECT_EQ(measure("aaa", 2, 2, twoLines()), 2);                    // empty range
}

TEST_F(RangeFormatterTest, NothingFitsReturnsStart) {
    const EdgeRect halfLine{10, 10, 510, 10 + int(lineHeight / 2)};
    EXPECT_EQ(measure("aaa\nbbb", 4, 7, halfLine), 4);
    EXPECT_EQ(measure("aaa\nbbb", 4, 7, EdgeRect{10, 10, 10, 100}), 4); // no width
}

TEST_F(RangeFormatterTest, WordsWrapInsideTheRectangle) {
    const QString text = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu";
    const int width = int(QFontMetricsF(font, &image).horizontalAdvance("gamma delta")) + 4;
    const int next = measure(text, 0, int(text.size()), twoLines(width));
    ASSERT_GT(next, 0);
    ASSERT_LT(next, text.size());
    EXPECT_EQ(text[next - 1], u' ') << "broke inside a word at " << next;
    EXPECT_NE(text[next], u' ');
    // Two lines of at most "gamma delta" width hold no more than two such groups.
    EXPECT_LE(next, 24);
    EXPECT_EQ(measure(text, 0, int(text.size()), {10, 10, 10 + 5000, 400}), text.size());
}

TEST_F(RangeFormatterTest, PageBeginsWithTheStartCharacterEvenInMidLine) {
    // 100..149 of a text with lines of 29 positions (27 letters and CR LF):
    // 100 stands in the middle of the fourth line, 148 in the sixth.
    QString text;
    for (int line = 0; line < 7; ++line)
        text += QString(27, QChar(u'а' + line)) + "\r\n";
    text[105] = u'Ж';
    text[148] = u'Я';
    const EdgeRect page{10, 10, 590, 390};

    int next = 0;
    const QImage range = render(text, 100, 150, page, &next);
    EXPECT_EQ(next, 150);
    const QImage alone = render(text.mid(100, 50), 0, 50, page);
    EXPECT_TRUE(range == alone) << "characters 100..149 should print as if they were the whole text";
    EXPECT_FALSE(range == render(text, 99, 150, page)) << "one character more must show";
    EXPECT_FALSE(range == render(text, 100, 149, page)) << "one character less must show";
}

TEST_F(RangeFormatterTest, LongParagraphPagesMatchOneWholeLayout) {
    // One paragraph far longer than a page, the page longer than the chunk the
    // formatter lays out at a time: page breaks must fall where a layout of
    // the whole paragraph puts its line starts.
    QString text;
    for (int i = 0; text.size() < 30000; ++i)
        text += QString("слово%1 ").arg(i % 97);
    const EdgeRect page{0, 0, 500, 9000};

    QTextLayout whole(text, font, &image);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    whole.setTextOption(option);
    std::vector<int> lineStarts;
    whole.beginLayout();
    for (QTextLine line = whole.createLine(); line.isValid(); line = whole.createLine()) {
        line.setLineWidth(page.width());
        lineStarts.push_back(line.textStart());
    }
    whole.endLayout();
    lineStarts.push_back(int(text.size()));

    const int first = measure(text, 0, int(text.size()), page);
    ASSERT_GT(first, 4096 * 2) << "the page should span several chunks";
    const auto firstIt = std::find(lineStarts.begin(), lineStarts.end(), first);
    ASSERT_NE(firstIt, lineStarts.end()) << "page 1 did not end at a line start";
    const size_t linesPerPage = size_t(firstIt - lineStarts.begin());

    int start = 0;
    for (size_t page_no = 1; start < text.size(); ++page_no) {
        const int next = measure(text, start, int(text.size()), page);
        const size_t expectedLine = std::min(page_no * linesPerPage, lineStarts.size() - 1);
        ASSERT_EQ(next, lineStarts[expectedLine]) << "page " << page_no;
        start = next;
    }
}

TEST_F(RangeFormatterTest, NothingIsDrawnOutsideTheRectangle) {
    QString text;
    for (int i = 0; i < 40; ++i)
        text += "Wrapped words of a paragraph ";
    const EdgeRect rect{100, 50, 400, 300};
    const QImage out = render(text, 0, int(text.size()), rect);
    int inked = 0;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if (out.pixel(x, y) != qRgb(255, 255, 255)) {
                ++inked;
                ASSERT_TRUE(x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom)
                    << "ink at " << x << ", " << y;
            }
    EXPECT_GT(inked, 1000);
}
