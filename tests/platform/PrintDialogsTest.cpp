/*
 * Opens the real modal dialogs of TQtDialogs and inspects them from inside their own event loops.
 * Each test first queues a check with whenModal(), then makes the blocking dialog call; the check
 * looks at the widgets, makes choices and ends the dialog, after which the test examines the
 * return value and the printer. Results leave the check through captured local variables, which
 * stay alive because the call returns in the same scope.
 */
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
    // Must be called before the dialog opens: the zero timer waits until an event loop runs, which
    // is the dialog's own. The check has to call accept() or reject() itself, or the blocking call
    // goes on waiting.
    QTimer::singleShot(0, qApp, [check] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // A failed ASSERT leaves only this lambda, not the test, which is why several tests also
        // keep a flag to show that their check ran to its end.
        ASSERT_NE(dialog, nullptr);
        check(dialog);
    });
}

class PrintDialogs : public ::testing::Test {
protected:
    // PDF output lets the tests run without a printer installed.
    PrintDialogs() : printer(QPrinter::HighResolution) { printer.setOutputFormat(QPrinter::PdfFormat); }
    QPrinter printer;
    TQtDialogs dialogs;
};

TEST_F(PrintDialogs, SelectionIsOfferedOnlyWhenAskedAndPageRangesNever) {
    for (bool offer : {false, true}) {
        // Each variable starts at the opposite of what is expected, so a check that did not run
        // cannot pass for a good result.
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

// Whatever section of the dialog the user opens, the only ranges to choose
// are all pages and (when offered) the selection.
TEST_F(PrintDialogs, NoPageRangeCanBeChosenAnywhereInTheDialog) {
    for (bool offer : {false, true}) {
        QStringList shown;
        bool ran = false;
        whenModal([&](QDialog *d) {
            for (QWidget *w : d->findChildren<QWidget *>()) {
                const bool choice = qobject_cast<QRadioButton *>(w) || qobject_cast<QAbstractSpinBox *>(w) ||
                                    qobject_cast<QLineEdit *>(w);
                // Only the choices inside the print range section count.
                QWidget *section = w->parentWidget();
                // Climbs the parents until it meets Qt's print range group; section ends up null
                // for widgets elsewhere, such as the copies field, and these are left out.
                while (section && section->objectName() != QLatin1String("gbPrintRange"))
                    section = section->parentWidget();
                // isHidden() is true only for a widget hidden itself, not for one inside a
                // collapsed parent, so choices the user could reach by opening a section are still
                // counted.
                if (choice && section && !w->isHidden())
                    shown << w->objectName();
            }
            ran = true;
            d->reject();
        });
        bool selection = false;
        dialogs.PrintDialog(nullptr, printer, offer, selection);
        EXPECT_TRUE(ran);
        QStringList expected{QStringLiteral("printAll")};
        if (offer)
            expected << QStringLiteral("printSelection");
        // Sorting makes the comparison independent of the order in which findChildren() returns
        // the widgets.
        shown.sort();
        EXPECT_EQ(shown, expected) << shown.join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(PrintDialogs, AcceptedReportsTheChosenRange) {
    // A choice of the selection left on the printer from before does not
    // carry over to a print without a selection.
    printer.setPrintRange(QPrinter::Selection);
    whenModal([](QDialog *d) { d->accept(); });
    // Starts as true so that the false expected below has to be written by the call.
    bool selection = true;
    EXPECT_TRUE(dialogs.PrintDialog(nullptr, printer, false, selection));
    EXPECT_FALSE(selection);

    whenModal([](QDialog *d) {
        auto *choice = d->findChild<QRadioButton *>(QStringLiteral("printSelection"));
        ASSERT_NE(choice, nullptr);
        EXPECT_FALSE(choice->isHidden()); // offered (its section may be collapsed)
        // The click works on the button even while its section is collapsed, since it needs to be
        // enabled but not visible.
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
        // An editable combo box contains a line edit as well, so this also keeps the two combo
        // boxes to choosing from their lists.
        EXPECT_TRUE(d->findChildren<QLineEdit *>().isEmpty());
        EXPECT_EQ(d->findChildren<QComboBox *>().size(), 2);
        EXPECT_EQ(setup->paperBox()->currentData().toInt(), int(QPageSize::A5));
        EXPECT_TRUE(setup->portraitButton()->isChecked());
        ran = true;
        d->reject();
    });
    EXPECT_FALSE(dialogs.PrinterSetupDialog(nullptr, printer));
    EXPECT_TRUE(ran);
    // After Cancel the printer must still have the paper it came with.
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A5);

    // OK gives the printer the paper and orientation chosen.
    whenModal([&](QDialog *d) {
        auto *setup = static_cast<TPrinterSetupDialog *>(d);
        // Looks the paper up by its page size id, stored as the item's data, so neither the order
        // nor the captions of the list matter.
        setup->paperBox()->setCurrentIndex(setup->paperBox()->findData(int(QPageSize::Letter)));
        setup->landscapeButton()->click();
        d->accept();
    });
    EXPECT_TRUE(dialogs.PrinterSetupDialog(nullptr, printer));
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
}

} // namespace

namespace {

// Message boxes keep their size: the title bar has the close button only.
TEST(MessageBoxes, CarryOnlyTheCloseButton) {
    TQtDialogs dialogs;
    Qt::WindowFlags flags;
    whenModal([&](QDialog *d) {
        // The flags are copied while the box is open, because the dialog is out of reach once the
        // call returns.
        flags = d->windowFlags();
        d->reject();
    });
    dialogs.MessageBox(nullptr, QStringLiteral("text"), QStringLiteral("caption"), mb::Ok | mb::IconError);
    // Without this hint Qt may add the platform's default title bar buttons, so the absence of the
    // other flags would mean little.
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

} // namespace
