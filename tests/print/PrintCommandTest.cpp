#include "support/FormFixture.h"

#include "print/Printing.h"

#include "codepage/Cp1251.h"
#include "printer/Printer.h"
#include "print/MmConvert.h"

#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>

namespace {

// The print command on a main window whose printer writes a PDF file. The
// editor's font is so large that one line fills the 47 mm between the
// margins, so the pages count the lines printed.
class PrintCommand : public FormFixture {
protected:
    QTemporaryDir outDir;
    QString pdfPath;

    void SetUp() override {
        FormFixture::SetUp();
        app.Title = QString::fromUtf8("Письмо.txt - Quillery");
        pdfPath = outDir.filePath("out.pdf");
        QPrinter &printer = form->Printing->PrinterDevice();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        form->Settings.MarginTop = 100;
        form->Settings.MarginBottom = 150;
        form->Settings.MarginLeft = 20;
        form->Settings.MarginRight = 10;
        edit().setFont(QFont(QStringLiteral("DejaVu Sans"), 80));
        edit().SetText(cp1251::encode(QString::fromUtf8("Один\r\nДва\r\nТри\r\nПять")));
    }

    QByteArray pdf() const {
        QFile f(pdfPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    int pages() const {
        static const QRegularExpression page(R"(/Type\s*/Page(?![a-zA-Z]))");
        return int(QString::fromLatin1(pdf()).count(page));
    }

    // "Два\r\nТри": two lines of the four.
    void selectMiddleLines() {
        edit().SetSelStart(6);
        edit().SetSelLength(8);
    }

    static auto answer(bool accept, bool selection) {
        return [=](QPrinter &, bool &chosen) {
            chosen = selection;
            return accept;
        };
    }
};

TEST_F(PrintCommand, WithoutSelectionTheWholeTextIsPrintedUnderTheTitle) {
    dialogs.printAnswers.push_back(answer(true, false));
    form->FilePrint->Execute();
    EXPECT_EQ(dialogs.printRequests, std::vector<bool>{false}); // no selection choice offered
    EXPECT_EQ(edit().PrintStart, 0);
    EXPECT_EQ(edit().PrintLength, 20);
    const QByteArray out = pdf();
    ASSERT_TRUE(out.startsWith("%PDF"));
    EXPECT_EQ(pages(), 4);
    // The job bears the application's title (UTF-16 with its byte-order mark).
    QByteArray utf16 = "\xfe\xff";
    for (QChar c : app.Title)
        utf16 += char(c.unicode() >> 8), utf16 += char(c.unicode() & 0xff);
    EXPECT_TRUE(out.contains(utf16));
}

TEST_F(PrintCommand, SelectionChoicePrintsOnlyTheSelection) {
    selectMiddleLines();
    dialogs.printAnswers.push_back(answer(true, true));
    form->FilePrint->Execute();
    EXPECT_EQ(dialogs.printRequests, std::vector<bool>{true});
    EXPECT_EQ(edit().PrintStart, 6);
    EXPECT_EQ(edit().PrintLength, 8);
    EXPECT_EQ(pages(), 2);
    // The selection is untouched by printing.
    EXPECT_EQ(edit().SelStart(), 6);
    EXPECT_EQ(edit().SelLength(), 8);
}

TEST_F(PrintCommand, AllChosenPrintsTheWholeTextDespiteASelection) {
    selectMiddleLines();
    dialogs.printAnswers.push_back(answer(true, false));
    form->FilePrint->Execute();
    EXPECT_EQ(dialogs.printRequests, std::vector<bool>{true});
    EXPECT_EQ(pages(), 4);
}

TEST_F(PrintCommand, CancelPrintsNothingAndChangesNothing) {
    selectMiddleLines();
    dialogs.printAnswers.push_back(answer(false, true));
    form->FilePrint->Execute();
    EXPECT_FALSE(QFile::exists(pdfPath));
    EXPECT_EQ(edit().PrintStart, 0);
    EXPECT_EQ(edit().PrintLength, 0);
    EXPECT_TRUE(edit().PageRect.isEmpty());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PrintCommand, PageRectangleFromTheMarginsOfThePrinterChosenInTheDialog) {
    // The dialog may change the paper; the page follows it.
    dialogs.printAnswers.push_back([](QPrinter &printer, bool &) {
        printer.setPageOrientation(QPageLayout::Landscape);
        return true;
    });
    form->FilePrint->Execute();
    const QPrinter &printer = form->Printing->PrinterDevice();
    ASSERT_EQ(printer.resolution(), 1200);
    // 297 × 210 mm at 1200 pixels per inch, no margins of Qt's own.
    ASSERT_EQ(DevToMmX(printer.width(), 1200), 297);
    ASSERT_EQ(DevToMmY(printer.height(), 1200), 210);
    // 10 mm = 472.44 → 472, 20 mm = 944.88 → 945, 100 mm = 4724.4 → 4724,
    // 150 mm = 7086.6 → 7087.
    const EdgeRect expected{945, 4724, printer.width() - 472, printer.height() - 7087};
    EXPECT_EQ(edit().PageRect, expected);
}

TEST_F(PrintCommand, APrinterThatCannotStartIsReportedNotACrash) {
    form->Printing->PrinterDevice().setOutputFileName(QString()); // nowhere to print
    dialogs.printAnswers.push_back(answer(true, false));
    dialogs.messageAnswers.push_back(mb::IdOk);
    form->FilePrint->Execute();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, "Error!");
    EXPECT_EQ(dialogs.messages[0].flags, unsigned(mb::IconError));
}

TEST_F(PrintCommand, ALineTallerThanThePageIsReported) {
    // 47 mm between the margins cannot hold a line of a 200-point font.
    edit().setFont(QFont(QStringLiteral("DejaVu Sans"), 200));
    dialogs.printAnswers.push_back(answer(true, false));
    dialogs.messageAnswers.push_back(mb::IdOk);
    form->FilePrint->Execute();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].flags, unsigned(mb::IconError));
}

} // namespace

TEST_F(PrintCommand, PrintPreviewShowsThePagesPrintWouldPrint) {
    // The whole text, even with a selection: the range File > Print takes
    // unless the selection is chosen in its dialog.
    selectMiddleLines();
    dialogs.printAnswers.push_back(answer(true, false));
    form->FilePrint->Execute();
    const QByteArray printed = pdf();
    ASSERT_EQ(pages(), 4);
    QFile::remove(pdfPath);

    form->FilePrintPreview->Execute();
    EXPECT_EQ(dialogs.printPreviews, 1);
    EXPECT_EQ(dialogs.printRequests.size(), 1u) << "the preview asks nothing";
    EXPECT_EQ(pages(), 4);
    // Page by page the same drawing: the PDFs differ only in their dates.
    static const QRegularExpression stream(R"(stream\r?\n([\s\S]*?)endstream)");
    auto streams = [](const QByteArray &bytes) {
        QStringList out;
        for (auto it = stream.globalMatch(QString::fromLatin1(bytes)); it.hasNext();)
            out << it.next().captured(1);
        return out;
    };
    EXPECT_EQ(streams(pdf()), streams(printed));
    EXPECT_FALSE(streams(printed).isEmpty());
    EXPECT_EQ(edit().SelLength(), 8) << "the selection stays";

    // Another font, other pages: the preview follows what would print.
    edit().setFont(QFont(QStringLiteral("DejaVu Sans"), 40));
    QFile::remove(pdfPath);
    form->FilePrintPreview->Execute();
    EXPECT_LT(pages(), 4);
}
