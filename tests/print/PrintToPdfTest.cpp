/*
 * Prints through QtPrinter into a PDF in a temporary directory, then reads the file back to see
 * what was really produced. printRange drives the job through the Printer interface, so a counting
 * wrapper can stand between it and the real printer and its tally be compared with the pages in
 * the file. The remaining cases cover jobs that cannot start, which must be reported by the result
 * and leave no file behind.
 */
#include "printer/Printer.h"
#include "print/MmConvert.h"
#include "printer/PrintRange.h"
#include "print/PageGeometry.h"

#include <QFile>
#include <QFont>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Passes everything on to a real printer and counts the pages it started.
class PageCounter : public Printer {
public:
    // Only a reference is kept: the inner printer must outlive the counter.
    explicit PageCounter(Printer &inner) : m_inner(inner) {}
    int pages = 0;

    void setTitle(const QString &t) override { m_inner.setTitle(t); }
    // The increment runs only if the job started, as its first page opens with it. It has to be
    // the prefix form: pages++ would yield 0 for the first page and turn success into false.
    bool beginDoc() override { return m_inner.beginDoc() && ++pages; }
    bool newPage() override { return m_inner.newPage() && ++pages; }
    bool endDoc() override { return m_inner.endDoc(); }
    int pageWidth() const override { return m_inner.pageWidth(); }
    int pageHeight() const override { return m_inner.pageHeight(); }
    int logPixelsX() const override { return m_inner.logPixelsX(); }
    int logPixelsY() const override { return m_inner.logPixelsY(); }
    int formatRange(const QString &text, const QFont &font, int start, int end, const EdgeRect &r) override {
        return m_inner.formatRange(text, font, start, end, r);
    }

private:
    Printer &m_inner;
};

class PrintToPdf : public ::testing::Test {
protected:
    PrintToPdf() : qprinter(QPrinter::HighResolution) {
        path = dir.filePath("out.pdf");
        qprinter.setOutputFormat(QPrinter::PdfFormat);
        qprinter.setOutputFileName(path);
        qprinter.setPageSize(QPageSize(QPageSize::A4));
        font.setFamily("DejaVu Sans");
    }

    QByteArray pdf() const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static int pageCount(const QByteArray &pdf) {
        // The lookahead keeps the page tree's /Type /Pages out of the count. Latin-1 maps every
        // byte to one character, so binary data cannot upset the search.
        static const QRegularExpression page(R"(/Type\s*/Page(?![a-zA-Z]))");
        return int(QString::fromLatin1(pdf).count(page));
    }

    // Declared before the printer and thus destroyed after it, so the directory is removed once
    // the printer is done with the file.
    QTemporaryDir dir;
    QString path;
    QPrinter qprinter;
    QFont font;
};

} // namespace

TEST_F(PrintToPdf, PageIsTheWholePrintableAreaWithoutQtMargins) {
    // A page dialog may leave margins of its own on the QPrinter.
    qprinter.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    QtPrinter printer(&qprinter);
    EXPECT_EQ(printer.logPixelsX(), qprinter.resolution());
    EXPECT_EQ(DevToMmX(printer.pageWidth(), printer.logPixelsX()), 210);
    EXPECT_EQ(DevToMmY(printer.pageHeight(), printer.logPixelsY()), 297);

    // Set after QtPrinter was built: clearing Qt's margins in its constructor alone would not pass
    // the next check.
    qprinter.setPageMargins(QMarginsF(30, 30, 30, 30), QPageLayout::Millimeter);
    EXPECT_EQ(DevToMmX(printer.pageWidth(), printer.logPixelsX()), 210);
}

TEST_F(PrintToPdf, OneLinePerPageGivesOnePagePerLine) {
    QtPrinter printer(&qprinter);
    const PrinterMetrics m = printerMetrics(printer);
    // 47 mm of height between the margins; a font 0.6 of that fits one line, not two.
    const EdgeRect rect = pageRectFromMargins({100, 150, 10, 10}, m);
    // A pixel size ties the font to the rectangle at any resolution. At 1200 per inch 47 mm is
    // about 2220 pixels and the font 1332, so two lines would need at least 2664.
    font.setPixelSize(rect.height() * 6 / 10);

    const QString text = QString::fromUtf8("Один\r\nДва\r\nТри\r\nПять");
    const QString title = QString::fromUtf8("Письмо.txt - Quillery");
    EXPECT_EQ(printRange(printer, title, text, font, 0, int(text.size()), rect), PrintResult::Printed);

    const QByteArray out = pdf();
    ASSERT_TRUE(out.startsWith("%PDF"));
    EXPECT_EQ(pageCount(out), 4);
    // The job's name is the document's title (UTF-16 with its byte-order mark).
    QByteArray utf16 = "\xfe\xff";
    // High byte first, as the mark FE FF announces: U+041F becomes 04 1F.
    for (QChar c : title)
        utf16 += char(c.unicode() >> 8), utf16 += char(c.unicode() & 0xff);
    EXPECT_TRUE(out.contains(utf16));
}

TEST_F(PrintToPdf, LongTextWithALargeFontFillsSeveralPages) {
    QtPrinter qtPrinter(&qprinter);
    PageCounter printer(qtPrinter);
    font.setPointSize(28);
    QString text;
    for (int i = 1; i <= 120; ++i)
        text += QString::fromUtf8("Строка номер %1 длинного текста\r\n").arg(i);
    const EdgeRect rect = pageRectFromMargins({10, 10, 20, 10}, printerMetrics(printer));

    EXPECT_EQ(printRange(printer, "t", text, font, 0, int(text.size()), rect), PrintResult::Printed);
    // 120 lines of 28 points come to at least 3360 points, about 47 inches, against some 11 inches
    // of page height.
    EXPECT_GE(printer.pages, 2);
    EXPECT_EQ(pageCount(pdf()), printer.pages);
}

TEST_F(PrintToPdf, APrinterWithNowhereToPrintReportsNotStarted) {
    // Must precede printRange, which would otherwise find the path set by the fixture and start a
    // job.
    qprinter.setOutputFileName(QString());
    QtPrinter printer(&qprinter);
    EXPECT_EQ(printRange(printer, "t", "text", font, 0, 4, {}), PrintResult::NotStarted);
    EXPECT_EQ(printer.formatRange("text", font, 0, 4, {0, 0, 1000, 1000}), -1); // no job open
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(PrintToPdf, NoPrinterInstalledNeverCrashes) {
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed; this test must not send it a job";
    // The fixture's printer would write its PDF, so a fresh one without an output file is used.
    // Its metrics are read before any job starts, so they too have to cope with there being no
    // device.
    QPrinter defaultPrinter(QPrinter::HighResolution);
    QtPrinter printer(&defaultPrinter);
    const EdgeRect rect = pageRectFromMargins({10, 10, 20, 10}, printerMetrics(printer));
    EXPECT_EQ(printRange(printer, "t", "text", font, 0, 4, rect), PrintResult::NotStarted);
}
