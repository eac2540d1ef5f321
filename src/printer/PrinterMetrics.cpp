#include "printer/PrinterMetrics.h"

#include "printer/Printer.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

constexpr std::int64_t TwipsPerInch = 1440;

// Product first, then division truncating toward zero: the twips edge lies
// never outside the pixel edge. Results beyond the int range are clamped.
int toTwips(int pixels, int pixelsPerInch) {
    return static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t(pixels) * TwipsPerInch / pixelsPerInch, INT_MIN, INT_MAX));
}

} // namespace

PrinterMetrics printerMetrics(const Printer &printer) {
    return {printer.pageWidth(), printer.pageHeight(), printer.logPixelsX(), printer.logPixelsY()};
}

EdgeRect pageRectToTwips(const EdgeRect &pageRect, const PrinterMetrics &printer) {
    if (printer.logX <= 0 || printer.logY <= 0)
        return {};
    if (pageRect.isEmpty())
        return {0, 0, toTwips(printer.pageWidth, printer.logX), toTwips(printer.pageHeight, printer.logY)};
    return {toTwips(pageRect.left, printer.logX), toTwips(pageRect.top, printer.logY),
            toTwips(pageRect.right, printer.logX), toTwips(pageRect.bottom, printer.logY)};
}
