// Printing a UTF-8 document: the printed text is its characters.
#include "support/FormFixture.h"

#include "print/Printing.h"
#include "printer/Printer.h"

#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>

namespace {

// Records what the range formatter is given; every range fits.
class RecordingPrinter : public Printer {
public:
    QString text;
    // Collects each call's range, while text holds just the last call's string.
    std::vector<std::pair<int, int>> ranges;
    void setTitle(const QString &) override {}
    bool beginDoc() override { return true; }
    bool newPage() override { return true; }
    bool endDoc() override { return true; }
    int pageWidth() const override { return 4800; }
    int pageHeight() const override { return 6800; }
    int logPixelsX() const override { return 600; }
    int logPixelsY() const override { return 600; }
    int formatRange(const QString &t, const QFont &, int start, int end, const EdgeRect &) override {
        text = t;
        ranges.emplace_back(start, end);
        // The result is where the next page would begin; returning end says that everything
        // fitted, so one page is enough.
        return end;
    }
};

class Utf8Print : public FormFixture {
protected:
    // These are UTF-8 bytes, so find() and size() count bytes: the arrow takes three and the emoji
    // four, while in a QString they take one and two units.
    const std::string text = "Один → два\r\nДва 😀\r\nТри café\r\nПять";
    void SetUp() override {
        FormFixture::SetUp();
        // The encoding is already set when SetText hands over the raw bytes.
        edit().SetEncoding(TextEncoding::Utf8);
        edit().SetText(text);
    }
};

TEST_F(Utf8Print, TheRangeFormatterIsGivenTheCharactersOfThePrintedRange) {
    const struct {
        std::string range;
    } cases[] = {{text}, {"Два 😀\r\nТри"}, {"→"}};
    for (const auto &c : cases) {
        RecordingPrinter printer;
        // Start and length are byte offsets into the document, whereas the printer's ranges count
        // QString units from the start of the printed part. For the second case that is bytes 21
        // to 40 here, but 0 to 11 at the printer; for the arrow, start 9 and length 3 become 0 to
        // 1.
        edit().PrintStart = int(text.find(c.range));
        edit().PrintLength = int(c.range.size());
        // An empty rectangle stands for the whole printable area.
        edit().PageRect = {};
        EXPECT_EQ(edit().PrintRange(printer, QStringLiteral("t")), PrintResult::Printed);
        const QString expected = QString::fromStdString(c.range);
        EXPECT_EQ(printer.text, expected);
        // front() and back() need at least one range, so the test stops here if there is none.
        ASSERT_FALSE(printer.ranges.empty());
        EXPECT_EQ(printer.ranges.front().first, 0);
        EXPECT_EQ(printer.ranges.back().second, int(expected.size()));
    }
}

TEST_F(Utf8Print, PrintsToPdfLineByLine) {
    // One line of this font fills the space between the margins: a page a line.
    const QString pdfPath = exeDir.filePath(QStringLiteral("utf8.pdf"));
    QPrinter &printer = form->Printing->PrinterDevice();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    printer.setPageSize(QPageSize(QPageSize::A4));
    form->Settings.MarginTop = 100;
    form->Settings.MarginBottom = 150;
    form->Settings.MarginLeft = 20;
    form->Settings.MarginRight = 10;
    edit().setFont(QFont(QStringLiteral("DejaVu Sans"), 60));
    edit().SetSelStart(int(text.find("Два")));
    // The length is in bytes as well: 25, although the selected text is only 16 QString units.
    // Counting characters would cut the selection short.
    edit().SetSelLength(int(std::string("Два 😀\r\nТри café").size()));
    dialogs.printAnswers.push_back([](QPrinter &, bool &selection) {
        // Without this the whole text would be printed, giving four pages.
        selection = true;
        return true;
    });
    form->FilePrint->Execute();
    QFile file(pdfPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    static const QRegularExpression page(R"(/Type\s*/Page(?![a-zA-Z]))");
    // Two of the four lines are selected, each on its own page.
    EXPECT_EQ(int(QString::fromLatin1(pdf).count(page)), 2);
}

} // namespace
