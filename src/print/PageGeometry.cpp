#include "print/PageGeometry.h"

#include "print/MmConvert.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// Margins come from a settings file and from fields the user types in, so
// sums of them must not overflow: work in 64 bits, clamp the result.
int clampToInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

} // namespace

EdgeRect pageRectFromMargins(const Margins &mm, const PrinterMetrics &printer) {
    EdgeRect r;
    r.left = MmToDevX(mm.left, printer.logX);
    r.top = MmToDevY(mm.top, printer.logY);
    r.right = clampToInt(std::int64_t(printer.pageWidth) - MmToDevX(mm.right, printer.logX));
    r.bottom = clampToInt(std::int64_t(printer.pageHeight) - MmToDevY(mm.bottom, printer.logY));
    return r;
}

PreviewGeometry previewGeometry(int boxWidth, int boxHeight, const PrinterMetrics &printer,
                                const Margins &mm) {
    PreviewGeometry g;
    // The page keeps 15 pixels of the box free for its shadow and a border.
    // A box of 15 pixels or less, or a page smaller than the box, would give
    // a division by zero or a scale of 0; one device pixel per preview pixel
    // is then the sound picture.
    const int spareWidth = std::max(boxWidth - 15, 1);
    const int spareHeight = std::max(boxHeight - 15, 1);
    g.scale = std::max({printer.pageWidth / spareWidth, printer.pageHeight / spareHeight, 1});
    const int s = g.scale;

    g.pageWidth = printer.pageWidth / s;
    g.pageHeight = printer.pageHeight / s;
    g.originX = (boxWidth - g.pageWidth) / 2;
    g.originY = (boxHeight - g.pageHeight) / 2;
    const int x0 = g.originX;
    const int y0 = g.originY;

    g.background = {0, 0, boxWidth, boxHeight};
    g.shadow = {x0 + 5, y0 + 5, x0 + 5 + g.pageWidth, y0 + 5 + g.pageHeight};
    g.page = {x0, y0, x0 + g.pageWidth, y0 + g.pageHeight};

    // Each margin is scaled on its own, then the rectangle is set in by one
    // pixel so the margin lines stay visible on the white page.
    const std::int64_t left = MmToDevX(mm.left, printer.logX) / s;
    const std::int64_t top = MmToDevY(mm.top, printer.logY) / s;
    const std::int64_t right = MmToDevX(mm.right, printer.logX) / s;
    const std::int64_t bottom = MmToDevY(mm.bottom, printer.logY) / s;
    g.printable = {clampToInt(x0 + left + 1), clampToInt(y0 + top + 1),
                   clampToInt(std::int64_t(x0) + g.pageWidth - right - 1),
                   clampToInt(std::int64_t(y0) + g.pageHeight - bottom - 1)};
    return g;
}

MarginLimits marginLimits(const Margins &mm, const PrinterMetrics &printer) {
    const std::int64_t widthMm = DevToMmX(printer.pageWidth, printer.logX);
    const std::int64_t heightMm = DevToMmY(printer.pageHeight, printer.logY);
    MarginLimits m;
    m.right = clampToInt(widthMm - mm.left - 10);
    m.left = clampToInt(widthMm - mm.right - 10);
    m.bottom = clampToInt(heightMm - mm.top - 10);
    m.top = clampToInt(heightMm - mm.bottom - 10);
    return m;
}
