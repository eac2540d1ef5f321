#include "print/MmConvert.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct Case {
    const char *what;
    int (*convert)(int, int);
    int value;
    int pixelsPerInch;
    int expected;
};

const Case Cases[] = {
    // Worked figures at 600 pixels per inch.
    {"63.5 mm: tie goes up to the even 64", DevToMmX, 1500, 600, 64},
    {"190.5 mm: tie goes down to the even 190", DevToMmX, 4500, 600, 190},
    {"472.44 px", MmToDevX, 20, 600, 472},
    {"236.22 px", MmToDevY, 10, 600, 236},
    {"printable width 203.2 mm", DevToMmX, 4800, 600, 203},
    {"printable height 287.87 mm", DevToMmY, 6800, 600, 288},
    {"negative tie stays even", DevToMmX, -4500, 600, -190},
    {"negative tie, odd floor", DevToMmY, -1500, 600, -64},
    {"zero", MmToDevX, 0, 600, 0},
    {"ten inches", MmToDevY, 254, 300, 3000},
    // 8191.5 is an exact tie only in extended precision; in double 25.4 is
    // slightly small and the product rounds to 8191.
    {"tie that only extended precision sees", DevToMmX, 193500, 600, 8192},
    {"same at 72 dpi", DevToMmY, 23220, 72, 8192},
    // Results beyond the int range are clamped, not wrapped or undefined.
    {"huge positive clamps", MmToDevX, INT_MAX, 2400, INT_MAX},
    {"huge negative clamps", MmToDevY, INT_MIN, 2400, INT_MIN},
    {"no resolution", DevToMmX, 1000, 0, 0},
    {"no resolution", MmToDevX, 1000, 0, 0},
};

} // namespace

TEST(MmConvert, TableOfConversions) {
    for (const Case &c : Cases)
        EXPECT_EQ(c.convert(c.value, c.pixelsPerInch), c.expected) << c.what;
}

TEST(MmConvert, TiesAreExactInExtendedPrecision) {
    // The cases above are real ties only if the extended arithmetic yields
    // exactly .5; make sure of that, so the rounding test means something.
    EXPECT_EQ((4500.0L / 600) * 25.4L, 190.5L);
    EXPECT_EQ((1500.0L / 600) * 25.4L, 63.5L);
    EXPECT_EQ((193500.0L / 600) * 25.4L, 8191.5L);
    EXPECT_NE((193500.0 / 600) * 25.4, 8191.5); // double misses the tie
}

TEST(MmConvert, MillimetresSurviveTheRoundTripAtPrinterResolutions) {
    for (int dpi : {300, 360, 600, 1200})
        for (int mm = -50; mm <= 400; ++mm)
            ASSERT_EQ(DevToMmX(MmToDevX(mm, dpi), dpi), mm) << mm << " mm at " << dpi;
}
