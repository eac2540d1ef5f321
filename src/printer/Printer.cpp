#include "printer/Printer.h"

#include "printer/RangeFormatter.h"

#include <QMarginsF>
#include <QPrinter>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

int twipsToPixels(int twips, int pixelsPerInch) {
    const std::int64_t v = std::int64_t(twips) * pixelsPerInch / 1440;
    return int(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

} // namespace

QtPrinter::QtPrinter(QPrinter *printer) : m_printer(printer) {
    dropQtMargins();
}

QtPrinter::~QtPrinter() {
    // A job left open (by an interrupted print) is closed, not leaked.
    if (m_painter.isActive())
        m_painter.end();
}

// The print and page dialogs may bring margins of their own; ours are the
// only ones. Qt keeps a real printer's margins at its hardware minimum.
void QtPrinter::dropQtMargins() const {
    if (m_painter.isActive())
        return; // the page layout cannot change in the middle of a job
    m_printer->setFullPage(false);
    m_printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void QtPrinter::setTitle(const QString &title) {
    m_printer->setDocName(title);
}

bool QtPrinter::beginDoc() {
    if (m_painter.isActive())
        return false; // a job is already running
    dropQtMargins();
    return m_painter.begin(m_printer);
}

bool QtPrinter::newPage() {
    return m_painter.isActive() && m_printer->newPage();
}

bool QtPrinter::endDoc() {
    return m_painter.isActive() && m_painter.end();
}

int QtPrinter::pageWidth() const {
    dropQtMargins();
    return m_printer->width();
}

int QtPrinter::pageHeight() const {
    dropQtMargins();
    return m_printer->height();
}

int QtPrinter::logPixelsX() const {
    return m_printer->logicalDpiX();
}

int QtPrinter::logPixelsY() const {
    return m_printer->logicalDpiY();
}

int QtPrinter::formatRange(const QString &text, const QFont &font, int start, int end,
                           const EdgeRect &rectTwips) {
    if (!m_painter.isActive())
        return -1;
    const int dpiX = logPixelsX();
    const int dpiY = logPixelsY();
    const EdgeRect pixels{twipsToPixels(rectTwips.left, dpiX), twipsToPixels(rectTwips.top, dpiY),
                          twipsToPixels(rectTwips.right, dpiX), twipsToPixels(rectTwips.bottom, dpiY)};
    return formatTextRange(&m_painter, m_printer, text, font, start, end, pixels);
}
