#include "printer/PrintRange.h"

#include "printer/Printer.h"

#include <QString>

#include <algorithm>
#include <cstdint>

PrintResult printRange(Printer &printer, const QString &title, const QString &text,
                       const QFont &font, int printStart, int printLength,
                       const EdgeRect &pageRect) {
    printer.setTitle(title);
    if (!printer.beginDoc())
        return PrintResult::NotStarted;

    // The formatter may not keep the rectangle, so the same one is handed
    // over for every page.
    const EdgeRect rect = pageRectToTwips(pageRect, printerMetrics(printer));

    const std::int64_t length = text.size();
    int start = int(std::clamp<std::int64_t>(printStart, 0, length));
    const int end = int(std::clamp<std::int64_t>(std::int64_t(printStart) + printLength, start, length));

    PrintResult result = PrintResult::Printed;
    for (;;) {
        const int next = printer.formatRange(text, font, start, end, rect);
        if (next == -1 || next >= end)
            break;
        if (next <= start) {
            // Nothing fitted: every further page would be blank as well.
            result = PrintResult::Incomplete;
            break;
        }
        if (!printer.newPage()) {
            result = PrintResult::Failed;
            break;
        }
        start = next;
    }
    if (!printer.endDoc() && result == PrintResult::Printed)
        result = PrintResult::Failed;
    return result;
}
