/*
 * Finds the neighbouring zoom step by scanning one table from either end, and scales fonts by a
 * clamped percentage.
 */
#include "editor/Zoom.h"

#include <algorithm>
#include <array>

namespace {

// Must stay ascending: both scans take their first match as the nearest step, so 95 goes in to 100
// and out to 90.
constexpr std::array<int, 14> kSteps = {50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300, 400};

} // namespace

int BoundZoom(int percent) { return std::clamp(percent, MinZoom, MaxZoom); }

int ZoomIn(int percent) {
    for (int step : kSteps)
        if (step > percent)
            return step;
    return MaxZoom;
}

int ZoomOut(int percent) {
    for (auto it = kSteps.rbegin(); it != kSteps.rend(); ++it)
        if (*it < percent)
            return *it;
    return MinZoom;
}

QFont ZoomedFont(const QFont &font, int percent) {
    QFont zoomed = font;
    percent = BoundZoom(percent);
    // A font sized in pixels reports a point size of -1, so it falls to the pixel branch.
    if (font.pointSizeF() > 0)
        zoomed.setPointSizeF(font.pointSizeF() * percent / 100.0);
    else if (font.pixelSize() > 0)
        zoomed.setPixelSize(std::max(1, font.pixelSize() * percent / 100));
    return zoomed;
}
