#pragma once
// What the program asks of a printer before laying out a page, and the page
// rectangle in the units the range formatter takes.

#include "printer/EdgeRect.h"

class Printer;

// The printable area in device pixels and the device pixels per inch in
// each direction.
struct PrinterMetrics {
    int pageWidth = 0;
    int pageHeight = 0;
    int logX = 0;
    int logY = 0;
};

// The printer's printable area and resolution, asked afresh.
PrinterMetrics printerMetrics(const Printer &printer);

// The rectangle handed to the range formatter, in twips (1440 to the inch):
// each edge times 1440 divided by the pixels per inch, truncated toward zero.
// An empty page rectangle stands for the whole printable area. Edges that
// would leave the int range are clamped; a resolution of 0 gives an empty
// rectangle.
EdgeRect pageRectToTwips(const EdgeRect &pageRect, const PrinterMetrics &printer);
