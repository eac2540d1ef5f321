/*
 * Checks how the view asks decorators about its rows and draws their answers. Calling grab() on
 * the viewport paints it into an image at once, and that paint is what makes the view call the
 * decorators, so the tests need no event loop. Some tests search the image for a colour; others
 * record the rows passed to the callback or count its calls. Decorations are given as a start in
 * the document, a length and a style.
 */
#include "ViewFixture.h"

#include <QImage>

namespace {

class TextViewDecorations : public ViewFixture {};

// Whether any pixel of the viewport inside rect is plainly red.
bool showsRed(TextView &view, QRect rect) {
    const QImage image = view.viewport()->grab().toImage();
    // Clips to the image so that no pixel outside it is read; a rectangle wholly off the image
    // leaves nothing to search and the answer is false.
    rect &= image.rect();
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Accepts a range rather than pure red, since smoothed edges blend with the
            // background. White, grey and black all fail it.
            if (c.red() > 150 && c.green() < 110 && c.blue() < 110)
                return true;
        }
    return false;
}

// Whether any pixel of the viewport inside rect has the colour.
bool shows(TextView &view, const QColor &color, QRect rect = {}) {
    const QImage image = view.viewport()->grab().toImage();
    // The null test has to come before the clipping: a rectangle off the image also becomes null
    // when clipped, and would then be taken for the whole viewport.
    if (rect.isNull())
        rect = image.rect();
    rect &= image.rect();
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixelColor(x, y) == color)
                return true;
    return false;
}

TEST_F(TextViewDecorations, OnlyTheRowsOnTheScreenAreAskedAndTheAnswersDrawnInTheirStyle) {
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "http://x.ru/" + std::to_string(i) + "\r\n";
    load(text);
    view.setSelection(doc.lineStart(500), doc.lineStart(500));
    view.ensureCaretVisible();
    std::vector<TextView::VisibleRun> asked;
    view.setDecorator("test", 0, [&](const DecoratedRow &row, std::vector<Decoration> &out) {
        // The row bounds are kept for the checks, and the first four bytes, "http", are marked so
        // that the link colour shows up.
        asked.push_back({row.start, row.end});
        out.push_back({row.start, 4, DecorationStyle::Link});
    });
    const QColor link = view.palette().color(QPalette::Link);
    EXPECT_TRUE(shows(view, link));
    // How many rows fit, plus two for rows partly visible at the top and bottom edges. The bound
    // also fails if the view asks for the same rows over again in one paint.
    const int rows = view.viewport()->height() / view.caretRect(view.position()).height() + 2;
    ASSERT_FALSE(asked.empty());
    EXPECT_LE(static_cast<int>(asked.size()), rows);
    for (const auto &run : asked) {
        const int line = doc.lineOf(run.start);
        EXPECT_GE(line, 500 - rows);
        EXPECT_LE(line, 500 + rows);
        EXPECT_EQ(run.start, doc.lineStart(line));
        EXPECT_EQ(run.end, doc.lineEnd(line));
    }
    // An empty callback takes the decorator away, and the link colour must go with it.
    view.setDecorator("test", 0, {});
    EXPECT_FALSE(shows(view, link));
}

TEST_F(TextViewDecorations, AWavyDecorationIsDrawnInRed) {
    load("misspelt wrod here");
    view.setDecorator("test", 0, [](const DecoratedRow &row, std::vector<Decoration> &out) {
        if (row.start == 0)
            out.push_back({9, 4, DecorationStyle::Wavy});
    });
    // "wrod" covers 9 to 12, so the carets at 9 and 13 enclose it. The first word, between 0 and
    // 8, serves as the contrast that must show no red.
    const QRect word = view.caretRect(9).united(view.caretRect(13));
    EXPECT_TRUE(showsRed(view, word));
    EXPECT_FALSE(showsRed(view, view.caretRect(0).united(view.caretRect(8))));
}

// A decorator sees the row's bytes and as much of its line on either side
// as it asked for, never beyond the line.
TEST_F(TextViewDecorations, ARowComesWithTheContextAskedForWithinItsLine) {
    std::string line;
    // A hundred pieces of six bytes make a line of 600, meant to wrap into several rows.
    for (int i = 0; i < 100; ++i)
        line += "abcd" + std::to_string(i % 10) + " ";
    load("first\r\n" + line + "\r\nlast");
    view.setWordWrap(true);
    std::vector<DecoratedRow> rows;
    std::vector<std::string> texts;
    view.setDecorator("test", 7, [&](const DecoratedRow &row, std::vector<Decoration> &) {
        rows.push_back(row);
        // The text is copied during the call, and the checks below use the copy instead of
        // row.text.
        texts.emplace_back(row.text);
    });
    view.viewport()->grab();
    // Unwrapped, the text would give three rows, so more than four shows that the long line did
    // wrap.
    ASSERT_GT(rows.size(), 4u);
    for (size_t i = 0; i < rows.size(); ++i) {
        const DecoratedRow &r = rows[i];
        const int l = doc.lineOf(r.start);
        // Seven bytes of context, cut at the line's edges. The long line starts at 7, so its first
        // row gets no text before it, while a row starting at 67 would get its text from 60.
        EXPECT_EQ(r.textStart, std::max(doc.lineStart(l), r.start - 7));
        EXPECT_EQ(r.textStart + static_cast<int>(texts[i].size()), std::min(doc.lineEnd(l), r.end + 7));
        EXPECT_EQ(texts[i], doc.text(r.textStart, static_cast<int>(texts[i].size())));
        EXPECT_EQ(r.textStartsLine, r.textStart == doc.lineStart(l));
        EXPECT_EQ(r.textEndsLine, r.textStart + static_cast<int>(texts[i].size()) == doc.lineEnd(l));
    }
}

// Answers are kept while nothing changes; an edit, a scroll or one call to
// invalidateDecorations() asks again.
TEST_F(TextViewDecorations, AskedAgainOnlyAfterAChange) {
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    load(text);
    int calls = 0;
    view.setDecorator("test", 0, [&](const DecoratedRow &, std::vector<Decoration> &) { ++calls; });
    view.viewport()->grab();
    // The calls for one screenful. The later totals are exact multiples of it, so an edit of one
    // letter or a scroll by three lines asks about every visible row again, not just the changed
    // or new ones.
    const int perPaint = calls;
    ASSERT_GT(perPaint, 0);
    view.viewport()->grab();
    EXPECT_EQ(calls, perPaint) << "a repaint alone asks nothing";
    view.invalidateDecorations();
    view.viewport()->grab();
    EXPECT_EQ(calls, 2 * perPaint);
    view.insertText("x");
    view.viewport()->grab();
    EXPECT_EQ(calls, 3 * perPaint);
    view.scrollLines(3);
    view.viewport()->grab();
    EXPECT_EQ(calls, 4 * perPaint);
}

} // namespace
