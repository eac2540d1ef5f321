#pragma once
// Printing a range of the document's text as one job, page after page.

#include "printer/EdgeRect.h"
#include "printer/PrinterMetrics.h"

class Printer;
class QFont;
class QString;

enum class PrintResult {
    Printed,    // the whole range went to the printer
    NotStarted, // the printer could not open a job; nothing was printed
    Incomplete, // a page took no character (a line taller than the page):
                // the job was ended with what had been printed
    Failed      // the printer failed after the job had begun; the job was ended
};

// Prints text[printStart, printStart + printLength) on printer as one job
// named title: each page inside pageRect (device pixels; an empty rectangle
// means the whole printable area), a new page between pages, the job ended
// at the end. The first page begins with character printStart even in the
// middle of a line.
//
// Indexes of text are document positions: line breaks as the document
// counts them (CR LF is two characters), see formatTextRange. A range
// reaching past the text stops at its end. The loop always ends: it stops
// when the range is done, when the formatter reports -1, and when a page
// takes no character.
PrintResult printRange(Printer &printer, const QString &title, const QString &text,
                       const QFont &font, int printStart, int printLength,
                       const EdgeRect &pageRect);
