#include "platform/Dialogs.h"
#include "platform/PrinterSetupDialog.h"

#include <QAbstractPrintDialog>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPageLayout>
#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs check on the modal dialog once it is up, then closes it.
void whenModal(std::function<void(QDialog *)> check) {
    QTimer::singleShot(0, qApp, [check] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        check(dialog);
    });
}

class PrintDialogs : public ::testing::Test {
protected:
    PrintDialogs() : printer(QPrinter::HighResolution) { printer.setOutputFormat(QPrinter::PdfFormat); }
    QPrinter printer;
    TQtDialogs dialogs;
};

TEST_F(PrintDialogs, SelectionIsOfferedOnlyWhenAskedAndPageRangesNever) {
    for (bool offer : {false, true}) {
        bool offered = !offer, pageRange = true, ran = false;
        whenModal([&](QDialog *d) {
            auto *print = qobject_cast<QPrintDialog *>(d);
            ASSERT_NE(print, nullptr);
            offered = print->testOption(QAbstractPrintDialog::PrintSelection);
            pageRange = print->testOption(QAbstractPrintDialog::PrintPageRange);
            ran = true;
            d->reject();
        });
        bool selection = true;
        EXPECT_FALSE(dialogs.PrintDialog(nullptr, printer, offer, selection));
        EXPECT_TRUE(ran);
        EXPECT_EQ(offered, offer);
        EXPECT_FALSE(pageRange);
    }
}

TEST_F(PrintDialogs, AcceptedReportsTheChosenRange) {
    // A choice of the selection left on the printer from before does not
    // carry over to a print without a selection.
    printer.setPrintRange(QPrinter::Selection);
    whenModal([](QDialog *d) { d->accept(); });
    bool selection = true;
    EXPECT_TRUE(dialogs.PrintDialog(nullptr, printer, false, selection));
    EXPECT_FALSE(selection);

    whenModal([](QDialog *d) {
        auto *choice = d->findChild<QRadioButton *>(QStringLiteral("printSelection"));
        ASSERT_NE(choice, nullptr);
        EXPECT_FALSE(choice->isHidden()); // offered (its section may be collapsed)
        choice->click();
        d->accept();
    });
    EXPECT_TRUE(dialogs.PrintDialog(nullptr, printer, true, selection));
    EXPECT_TRUE(selection);
}

TEST_F(PrintDialogs, PrinterSetupOffersPrinterPaperAndOrientationOnly) {
    printer.setPageSize(QPageSize(QPageSize::A5));
    printer.setPageOrientation(QPageLayout::Portrait);
    bool ran = false;
    whenModal([&](QDialog *d) {
        auto *setup = qobject_cast<TPrinterSetupDialog *>(d);
        ASSERT_NE(setup, nullptr);
        // No margin fields: the program's margins are the only ones.
        EXPECT_TRUE(d->findChildren<QAbstractSpinBox *>().isEmpty());
        EXPECT_TRUE(d->findChildren<QLineEdit *>().isEmpty());
        EXPECT_EQ(d->findChildren<QComboBox *>().size(), 2);
        EXPECT_EQ(setup->paperBox()->currentData().toInt(), int(QPageSize::A5));
        EXPECT_TRUE(setup->portraitButton()->isChecked());
        ran = true;
        d->reject();
    });
    EXPECT_FALSE(dialogs.PrinterSetupDialog(nullptr, printer));
    EXPECT_TRUE(ran);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A5);

    // OK gives the printer the paper and orientation chosen.
    whenModal([&](QDialog *d) {
        auto *setup = static_cast<TPrinterSetupDialog *>(d);
        setup->paperBox()->setCurrentIndex(setup->paperBox()->findData(int(QPageSize::Letter)));
        setup->landscapeButton()->click();
        d->accept();
    });
    EXPECT_TRUE(dialogs.PrinterSetupDialog(nullptr, printer));
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
}

} // namespace
