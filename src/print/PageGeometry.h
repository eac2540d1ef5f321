#pragma once
// Page arithmetic of printing and page setup, free of any window or printer:
// the page rectangle from the margins, the preview picture of the page-setup
// dialog and the limits of its margin fields.

#include "printer/EdgeRect.h"
#include "printer/PrinterMetrics.h"

// Margins in whole millimetres, each measured inwards from the matching edge
// of the printable area (not of the paper).
struct Margins {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
};

// The rectangle inside the margins, in device pixels. Margins that overlap
// give an empty (possibly inverted) rectangle; printing then uses the whole
// printable area.
EdgeRect pageRectFromMargins(const Margins &mm, const PrinterMetrics &printer);

// The page preview of the page-setup dialog: the page scaled down by a whole
// factor and centred in the box, with its shadow, and the printable part
// inside the margins set in by one pixel. Rectangles are for a
// Rectangle(left, top, right, bottom) call: outline and fill, right and
// bottom just outside.
struct PreviewGeometry {
    int scale = 1;       // device pixels per preview pixel
    int pageWidth = 0;   // page size in preview pixels
    int pageHeight = 0;
    int originX = 0;     // page's top-left corner in the box
    int originY = 0;
    EdgeRect background; // the whole box, grey
    EdgeRect shadow;     // black, 5 pixels down and right of the page
    EdgeRect page;       // white
    EdgeRect printable;  // silver, inside the margins
};

// boxWidth and boxHeight are the preview box's size; margins are the values
// the fields show now. The scale is never below 1: a page smaller than the
// box (less 15 pixels) is drawn one device pixel to one preview pixel.
PreviewGeometry previewGeometry(int boxWidth, int boxHeight, const PrinterMetrics &printer,
                                const Margins &mm);

// The largest value each margin field accepts: opposite margins together may
// take all but 10 mm of the printable length, so each limit depends on the
// opposite field's value only. May be 0 or negative on a small page.
struct MarginLimits {
    int right = 0;
    int left = 0;
    int bottom = 0;
    int top = 0;
};

MarginLimits marginLimits(const Margins &mm, const PrinterMetrics &printer);
