#include "print/PageGeometry.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// A printer of 600 pixels per inch with a printable area of 4800 x 6800.
const PrinterMetrics Printer600{4800, 6800, 600, 600};
// The default margins: top 10, bottom 10, left 20, right 10.
const Margins DefaultMargins{10, 10, 20, 10};

void PrintTo(const EdgeRect &r, std::ostream *os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

} // namespace

TEST(PageGeometry, PageRectFromDefaultMargins) {
    EXPECT_EQ(pageRectFromMargins(DefaultMargins, Printer600), (EdgeRect{472, 236, 4564, 6564}));
}

TEST(PageGeometry, OverlappingMarginsGiveAnEmptyRect) {
    EXPECT_TRUE(pageRectFromMargins({10, 10, 150, 150}, Printer600).isEmpty()); // left past right
    EXPECT_TRUE(pageRectFromMargins({200, 200, 10, 10}, Printer600).isEmpty()); // top past bottom
    EXPECT_FALSE(pageRectFromMargins({0, 0, 0, 0}, Printer600).isEmpty());
    EXPECT_EQ(pageRectFromMargins({0, 0, 0, 0}, Printer600), (EdgeRect{0, 0, 4800, 6800}));
}

TEST(PageGeometry, AbsurdMarginsDoNotOverflow) {
    const EdgeRect r = pageRectFromMargins({INT_MIN, INT_MIN, INT_MIN, INT_MIN}, Printer600);
    EXPECT_EQ(r.left, INT_MIN);
    EXPECT_EQ(r.right, INT_MAX);
}

TEST(PageGeometry, TwipsAreTruncatedNotRounded) {
    // 472 * 1440 / 600 = 1132.8 and 4564 * 1440 / 600 = 10953.6.
    EXPECT_EQ(pageRectToTwips({472, 236, 4564, 6564}, Printer600), (EdgeRect{1132, 566, 10953, 15753}));
    // Truncation toward zero for negative edges as well (-1.6 -> -1).
    EXPECT_EQ(pageRectToTwips({-1, -1, 100, 100}, {100, 100, 900, 900}), (EdgeRect{-1, -1, 160, 160}));
}

TEST(PageGeometry, EmptyRectMeansTheWholePrintableArea) {
    const EdgeRect whole{0, 0, 4800 * 1440 / 600, 6800 * 1440 / 600};
    const EdgeRect empties[] = {
        {},                       // all zero
        {472, 236, 472, 6564},    // right equal to left
        {472, 236, 4564, 236},    // bottom equal to top
        {4564, 236, 472, 6564},   // inverted horizontally
        {472, 6564, 4564, 236},   // inverted vertically
    };
    for (const EdgeRect &r : empties)
        EXPECT_EQ(pageRectToTwips(r, Printer600), whole) << ::testing::PrintToString(r);
}

TEST(PageGeometry, TwipsAt300AndUnequalResolutions) {
    // The product is formed first: 3 * 1440 / 7 = 617, where 3 * (1440 / 7) would be 615.
    EXPECT_EQ(pageRectToTwips({3, 3, 10, 10}, {100, 100, 7, 700}), (EdgeRect{617, 6, 2057, 20}));
    // No resolution: nothing sensible to print into.
    EXPECT_TRUE(pageRectToTwips({3, 3, 10, 10}, {100, 100, 0, 600}).isEmpty());
}

TEST(PageGeometry, PreviewOfTheWorkedPrinter) {
    const PreviewGeometry g = previewGeometry(153, 129, Printer600, DefaultMargins);
    EXPECT_EQ(g.scale, 59); // larger of 4800 / 138 = 34 and 6800 / 114 = 59
    EXPECT_EQ(g.pageWidth, 81);
    EXPECT_EQ(g.pageHeight, 115);
    EXPECT_EQ(g.originX, 36);
    EXPECT_EQ(g.originY, 7);
    EXPECT_EQ(g.background, (EdgeRect{0, 0, 153, 129}));
    EXPECT_EQ(g.shadow, (EdgeRect{41, 12, 122, 127}));
    EXPECT_EQ(g.page, (EdgeRect{36, 7, 117, 122}));
    EXPECT_EQ(g.printable, (EdgeRect{45, 12, 112, 117}));
}

TEST(PageGeometry, PreviewOfLandscapeTakesTheWidthAsScale) {
    const PreviewGeometry g = previewGeometry(153, 129, {6800, 4800, 600, 600}, {0, 0, 0, 0});
    EXPECT_EQ(g.scale, 6800 / 138); // 49, larger than 4800 / 114 = 42
    EXPECT_EQ(g.page, (EdgeRect{(153 - 138) / 2, (129 - 97) / 2, (153 - 138) / 2 + 138, (129 - 97) / 2 + 97}));
    // No margins: the silver part is the page less one pixel all round.
    EXPECT_EQ(g.printable, (EdgeRect{g.page.left + 1, g.page.top + 1, g.page.right - 1, g.page.bottom - 1}));
}

TEST(PageGeometry, PreviewOfAPageSmallerThanTheBoxIsDrawnOneToOne) {
    // 100 x 80 device pixels would give a scale of 0 (a division by zero).
    const PreviewGeometry g = previewGeometry(153, 129, {100, 80, 72, 72}, {0, 0, 0, 0});
    EXPECT_EQ(g.scale, 1);
    EXPECT_EQ(g.page, (EdgeRect{26, 24, 126, 104}));
    EXPECT_EQ(g.shadow, (EdgeRect{31, 29, 131, 109}));
}

TEST(PageGeometry, PreviewSurvivesDegenerateInput) {
    // A box too small for the border, no printer, absurd margins: no crash, a scale of at least 1.
    EXPECT_GE(previewGeometry(10, 0, Printer600, DefaultMargins).scale, 1);
    EXPECT_EQ(previewGeometry(153, 129, {0, 0, 0, 0}, DefaultMargins).scale, 1);
    const PreviewGeometry g = previewGeometry(153, 129, Printer600, {INT_MIN, INT_MAX, INT_MIN, INT_MAX});
    EXPECT_EQ(g.page, (EdgeRect{36, 7, 117, 122}));
}

TEST(PageGeometry, MarginLimitsOfTheWorkedPrinter) {
    const MarginLimits m = marginLimits(DefaultMargins, Printer600);
    EXPECT_EQ(m.right, 173); // 203 - 20 - 10
    EXPECT_EQ(m.left, 183);  // 203 - 10 - 10
    EXPECT_EQ(m.bottom, 268); // 288 - 10 - 10
    EXPECT_EQ(m.top, 268);
}

TEST(PageGeometry, EachLimitDependsOnTheOppositeMarginOnly) {
    const MarginLimits m = marginLimits({30, 5, 193, 0}, Printer600);
    EXPECT_EQ(m.right, 0);    // left took all but 10 mm
    EXPECT_EQ(m.left, 193);
    EXPECT_EQ(m.bottom, 248); // 288 - 30 - 10
    EXPECT_EQ(m.top, 273);    // 288 - 5 - 10
    EXPECT_EQ(marginLimits({0, 0, 200, 0}, Printer600).right, -7); // may go negative
}
