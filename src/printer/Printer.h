#pragma once
// The printer the program prints through: a job with a title, pages, the
// printable area and resolution, and the format-range step that lays out and
// draws part of the document's text on the current page.

#include "printer/EdgeRect.h"

#include <QPainter>
#include <QString>

class QFont;
class QPrinter;

class Printer {
public:
    virtual ~Printer() = default;

    // The job's name; set before beginDoc.
    virtual void setTitle(const QString &title) = 0;
    // Opens the job under its title with the first page started; false when
    // the device cannot be opened (then no job exists).
    virtual bool beginDoc() = 0;
    // Ends the current page and starts the next.
    virtual bool newPage() = 0;
    // Ends the last page and the job; false when the output failed.
    virtual bool endDoc() = 0;

    // The printable area in device pixels; margins are measured from it.
    virtual int pageWidth() const = 0;
    virtual int pageHeight() const = 0;
    // Device pixels per inch.
    virtual int logPixelsX() const = 0;
    virtual int logPixelsY() const = 0;

    // Draws text[start, end) on the current page inside rectTwips (twips,
    // 1440 to the inch, from the printable area's top-left corner) and
    // returns the first position that did not fit: end when all of it fit,
    // start when nothing did, -1 when nothing can be drawn (no job open).
    // Indexes of text are document positions; see formatTextRange.
    virtual int formatRange(const QString &text, const QFont &font, int start, int end,
                            const EdgeRect &rectTwips) = 0;
};

// The printer over a QPrinter, a real printer or a PDF file alike. Qt's own
// page margins are kept at zero (a real printer's hardware margins remain,
// as Qt cannot print there), so the page is the printable area and only the
// program's margins are added. The QPrinter is not owned; it must outlive
// this object, and should be made with QPrinter::HighResolution.
class QtPrinter : public Printer {
public:
    explicit QtPrinter(QPrinter *printer);
    ~QtPrinter() override;

    void setTitle(const QString &title) override;
    bool beginDoc() override;
    bool newPage() override;
    bool endDoc() override;

    int pageWidth() const override;
    int pageHeight() const override;
    int logPixelsX() const override;
    int logPixelsY() const override;

    int formatRange(const QString &text, const QFont &font, int start, int end,
                    const EdgeRect &rectTwips) override;

private:
    void dropQtMargins() const;

    QPrinter *m_printer;
    QPainter m_painter;
};
