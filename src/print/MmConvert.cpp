#include "print/MmConvert.h"

#include <climits>
#include <cmath>

namespace {

// The extended value nearest to 25.4 (the L suffix makes it long double).
constexpr long double MmPerInch = 25.4L;

// Rounds in the current rounding mode, which the program never leaves:
// to nearest, halves to even. std::lround would send halves away from zero.
int roundToInt(long double v) {
    if (std::isnan(v))
        return 0;
    const long double r = std::nearbyintl(v);
    if (r >= static_cast<long double>(INT_MAX))
        return INT_MAX;
    if (r <= static_cast<long double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(r);
}

// Divide first, multiply second: each step rounds to the extended format,
// and the order decides the last bit in a few cases.
int mmToDev(int mm, int pixelsPerInch) {
    if (pixelsPerInch <= 0)
        return 0;
    const long double inches = static_cast<long double>(mm) / MmPerInch;
    return roundToInt(inches * static_cast<long double>(pixelsPerInch));
}

int devToMm(int pixels, int pixelsPerInch) {
    if (pixelsPerInch <= 0)
        return 0;
    const long double inches = static_cast<long double>(pixels) / static_cast<long double>(pixelsPerInch);
    return roundToInt(inches * MmPerInch);
}

} // namespace

int MmToDevX(int mm, int pixelsPerInchX) { return mmToDev(mm, pixelsPerInchX); }
int MmToDevY(int mm, int pixelsPerInchY) { return mmToDev(mm, pixelsPerInchY); }
int DevToMmX(int pixels, int pixelsPerInchX) { return devToMm(pixels, pixelsPerInchX); }
int DevToMmY(int pixels, int pixelsPerInchY) { return devToMm(pixels, pixelsPerInchY); }
