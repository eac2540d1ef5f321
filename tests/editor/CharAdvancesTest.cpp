// The advances of the 256 byte values are measured once a font: a font met
// again among the last few (zoom back and forth, settings applied again) is
// not measured again, and gives exactly what a fresh measurement gives.
#include "editor/CharAdvances.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace {

std::array<qreal, 256> table(const CharAdvances &advances) {
    std::array<qreal, 256> out{};
    for (int b = 0; b < 256; ++b)
        out[size_t(b)] = advances.advance(static_cast<unsigned char>(b));
    return out;
}

std::array<qreal, 256> fresh(const QFont &font) {
    CharAdvances advances;
    advances.setFont(font);
    return table(advances);
}

TEST(CharAdvances, AFontMetAgainIsNotMeasuredAgainAndMeasuresTheSame) {
    const QFont small("DejaVu Sans", 9), large("DejaVu Sans", 20), mono("DejaVu Sans Mono", 11);
    CharAdvances advances;
    advances.setFont(small);
    advances.setFont(large);
    advances.setFont(mono);
    EXPECT_EQ(advances.tablesMeasured(), 3);
    for (const QFont &font : {small, large, mono, large, small}) {
        advances.setFont(font);
        EXPECT_EQ(table(advances), fresh(font)) << font.toString().toStdString();
        EXPECT_EQ(advances.lineHeight(), QFontMetricsF(CharAdvances::layoutFont(font)).height());
    }
    EXPECT_EQ(advances.tablesMeasured(), 3);
    EXPECT_NE(table(advances), fresh(large)); // the tables do differ
}

TEST(CharAdvances, OnlyTheLastFewFontsAreKept) {
    CharAdvances advances;
    for (int size = 8; size < 14; ++size)
        advances.setFont(QFont("DejaVu Sans", size));
    EXPECT_EQ(advances.tablesMeasured(), 6);
    advances.setFont(QFont("DejaVu Sans", 13)); // the latest: kept
    advances.setFont(QFont("DejaVu Sans", 10)); // the fourth latest: kept
    EXPECT_EQ(advances.tablesMeasured(), 6);
    advances.setFont(QFont("DejaVu Sans", 8)); // long gone: measured again
    EXPECT_EQ(advances.tablesMeasured(), 7);
    EXPECT_EQ(table(advances), fresh(QFont("DejaVu Sans", 8)));
}

} // namespace
