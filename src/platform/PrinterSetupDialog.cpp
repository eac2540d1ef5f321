/*
 * Lets the user pick a printer, a paper size and an orientation, starting from those of a given
 * QPrinter. The constructor only reads that printer; the choices live in the controls until
 * applyTo writes them to a QPrinter, which the caller has to do after the dialog is accepted. The
 * paper list depends on the chosen printer and is rebuilt at each change of it. Both combo boxes
 * carry their real value as item data, the printer's name or the page size id, and the code reads
 * that rather than the visible text.
 */
#include "platform/PrinterSetupDialog.h"

#include "platform/FixedDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Offered when the printer names none of its own (no printer installed, or
// printing to a file).
const QPageSize::PageSizeId kCommonSizes[] = {
    QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::B5, QPageSize::Letter, QPageSize::Legal,
    QPageSize::Executive,
};

} // namespace

TPrinterSetupDialog::TPrinterSetupDialog(const QPrinter &printer, QWidget *parent) : QDialog(parent) {
    MakeFixedDialog(*this);
    setObjectName(QStringLiteral("PrinterSetupDialog"));
    setWindowTitle(tr("Printer setup"));

    printer_ = new QComboBox(this);
    printer_->setObjectName(QStringLiteral("printer"));
    QStringList names = QPrinterInfo::availablePrinterNames();
    // A current printer the system does not list still gets an entry, so that accepting the dialog
    // untouched does not switch printers.
    if (!printer.printerName().isEmpty() && !names.contains(printer.printerName()))
        names.prepend(printer.printerName());
    for (const QString &name : names)
        printer_->addItem(name, name);
    if (names.isEmpty()) {
        // The empty item data marks that there is no printer: fillPaperSizes then offers the
        // common sizes and applyTo leaves the printer's name alone.
        printer_->addItem(tr("(no printer)"), QString());
        printer_->setEnabled(false);
    } else {
        const int current = names.indexOf(printer.printerName());
        const int fallback = names.indexOf(QPrinterInfo::defaultPrinterName());
        // The current printer wins, then the system default, then the first entry; max turns
        // indexOf's -1 into 0.
        printer_->setCurrentIndex(current >= 0 ? current : std::max(fallback, 0));
    }

    paper_ = new QComboBox(this);
    paper_->setObjectName(QStringLiteral("paper"));
    const QPageLayout layout = printer.pageLayout();
    fillPaperSizes(layout.pageSize().id());
    // Connected only after the first fill, when paper_ exists. The id is read before the list is
    // cleared, so the paper chosen so far carries over to the new printer.
    connect(printer_, &QComboBox::currentIndexChanged, this,
            [this] { fillPaperSizes(paper_->currentData().toInt()); });

    portrait_ = new QRadioButton(tr("&Portrait"), this);
    landscape_ = new QRadioButton(tr("&Landscape"), this);
    (layout.orientation() == QPageLayout::Landscape ? landscape_ : portrait_)->setChecked(true);
    auto *orientation = new QGroupBox(tr("Orientation"), this);
    auto *orientationRow = new QHBoxLayout(orientation);
    orientationRow->addWidget(portrait_);
    orientationRow->addWidget(landscape_);
    orientationRow->addStretch(1);

    auto *form = new QFormLayout;
    form->addRow(tr("P&rinter:"), printer_);
    form->addRow(tr("Paper &size:"), paper_);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(orientation);
    column->addWidget(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);
}

void TPrinterSetupDialog::fillPaperSizes(int keepId) {
    QList<QPageSize> sizes;
    const QString name = printer_->currentData().toString();
    if (!name.isEmpty())
        sizes = QPrinterInfo::printerInfo(name).supportedPageSizes();
    if (sizes.isEmpty())
        for (QPageSize::PageSizeId id : kCommonSizes)
            sizes << QPageSize(id);
    // Clearing and refilling would otherwise emit index changes for half-built lists; listeners on
    // paper_ hear nothing of a refill.
    const QSignalBlocker block(paper_);
    paper_->clear();
    int keep = -1;
    for (const QPageSize &size : sizes) {
        // An id alone cannot give back a custom size's dimensions, and the id is all that applyTo
        // has.
        if (size.id() == QPageSize::Custom)
            continue;
        // The count before the item is added is the index it will get.
        if (size.id() == keepId)
            keep = paper_->count();
        paper_->addItem(size.name(), int(size.id()));
    }
    if (keep < 0 && keepId != QPageSize::Custom) {
        // The printer's current paper, although not in the list.
        keep = paper_->count();
        paper_->addItem(QPageSize(QPageSize::PageSizeId(keepId)).name(), keepId);
    }
    // Reached with no match only when the paper to keep is a custom one: A4 is then selected, or
    // the first entry if A4 is not offered.
    const int a4 = paper_->findData(int(QPageSize::A4));
    paper_->setCurrentIndex(keep >= 0 ? keep : std::max(a4, 0));
}

void TPrinterSetupDialog::applyTo(QPrinter &printer) const {
    // The printer is switched first, so that paper and orientation are set on the one just chosen.
    const QString name = printer_->currentData().toString();
    if (!name.isEmpty() && name != printer.printerName())
        printer.setPrinterName(name);
    if (paper_->currentIndex() >= 0)
        printer.setPageSize(QPageSize(QPageSize::PageSizeId(paper_->currentData().toInt())));
    printer.setPageOrientation(landscape_->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
}
