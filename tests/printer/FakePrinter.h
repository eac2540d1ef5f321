#pragma once
// A printer that prints nothing and remembers what it was asked, for tests of
// the page loop. Each page takes charsPerPage characters unless `answer`
// decides otherwise.

#include "printer/Printer.h"
#include "printer/PrinterMetrics.h"

#include <QString>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

class FakePrinter : public Printer {
public:
    struct Range {
        int start;
        int end;
        EdgeRect rect;
    };

    PrinterMetrics metrics{4800, 6800, 600, 600};
    int charsPerPage = 10;
    std::function<int(int start, int end)> answer; // replaces charsPerPage when set
    bool beginSucceeds = true;
    bool newPageSucceeds = true;

    QString title;
    QString titleAtBegin;
    std::string log; // B begin, F format, N new page, E end
    std::vector<Range> ranges;
    bool runaway = false; // the loop asked for far more pages than any test needs

    int count(char c) const { return int(std::count(log.begin(), log.end(), c)); }

    void setTitle(const QString &t) override { title = t; }
    bool beginDoc() override {
        log += 'B';
        titleAtBegin = title;
        return beginSucceeds;
    }
    bool newPage() override {
        log += 'N';
        return newPageSucceeds;
    }
    bool endDoc() override {
        log += 'E';
        return true;
    }
    int pageWidth() const override { return metrics.pageWidth; }
    int pageHeight() const override { return metrics.pageHeight; }
    int logPixelsX() const override { return metrics.logX; }
    int logPixelsY() const override { return metrics.logY; }

    int formatRange(const QString &, const QFont &, int start, int end, const EdgeRect &rect) override {
        log += 'F';
        ranges.push_back({start, end, rect});
        if (ranges.size() > 1000) {
            runaway = true;
            return -1;
        }
        if (answer)
            return answer(start, end);
        return std::min(start + charsPerPage, end);
    }
};
