// Print, page setup and links.

#include "shell/Main.h"

#include "platform/Application.h"
#include "platform/Cp1251.h"
#include "platform/Printer.h"
#include "print/PageGeometry.h"
#include "platform/PrintRange.h"
#include "platform/editor/RichEditEx.h"
#include "print/ps.h"
#include "platform/SpinEdit.h"

#include <QPrinter>

namespace {

Margins marginsOf(const TSettingsRecord &settings) {
    return {settings.MarginTop, settings.MarginBottom, settings.MarginLeft, settings.MarginRight};
}

} // namespace

QPrinter &TForm1::PrinterDevice() {
    if (!printerDevice_)
        printerDevice_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printerDevice_;
}

Printer &TForm1::CurrentPrinter() {
    if (!printer_)
        printer_ = std::make_unique<QtPrinter>(&PrinterDevice());
    return *printer_;
}

// ---- links ----------------------------------------------------------------------

void TForm1::SetUrlDetection(bool on) {
    // Only the view changes; the text, the selection, the modified flag and
    // the undo history stay as they are.
    RichEdit->SetUrlDetection(on);
}

void TForm1::RichEditLinkClick(int start, int length) {
    RichEdit->SetSelStart(start);
    RichEdit->SetSelLength(length);
    // Exactly the text the editor holds: no scheme added, nothing trimmed.
    const QString link = cp1251::decode(RichEdit->SelText());
    if (OpenLink && !OpenLink(link))
        ShowLinkError(link);
}

void TForm1::ShowLinkError(const QString &link) {
    // The link as it stands, plain text, so the user sees what failed.
    Application.MessageBox(link, UiStrings.str("error"), mb::Ok | mb::IconError);
}

// ---- print ------------------------------------------------------------------------

void TForm1::FilePrintExecute() {
    const int selStart = RichEdit->SelStart();
    const int selLength = RichEdit->SelLength();
    bool selectionOnly = false;
    if (!Application.dialogs().PrintDialog(this, PrinterDevice(), selLength != 0, selectionOnly))
        return;

    // The printer chosen in the dialog gives the page.
    Printer &printer = CurrentPrinter();
    RichEdit->PageRect = pageRectFromMargins(marginsOf(Settings), printerMetrics(printer));
    if (selectionOnly && selLength != 0) {
        RichEdit->PrintStart = selStart;
        RichEdit->PrintLength = selLength;
    } else {
        RichEdit->PrintStart = 0;
        RichEdit->PrintLength = RichEdit->GetTextLen();
    }

    const PrintResult result = RichEdit->PrintRange(printer, Application.Title);
    QString problem;
    switch (result) {
    case PrintResult::Printed:
        return;
    case PrintResult::NotStarted:
        problem = QStringLiteral("Can not print: the printer is not available.");
        break;
    case PrintResult::Incomplete:
        problem = QStringLiteral("Can not print all of the text: a line does not fit between the margins.");
        break;
    case PrintResult::Failed:
        problem = QStringLiteral("Printing failed.");
        break;
    }
    Application.MessageBox(problem, UiStrings.str("error"), mb::Ok | mb::IconError);
}

// ---- page setup -------------------------------------------------------------------

void TForm1::FilePageSetupExecute() {
    // Each value passes through the limits the field has at that moment,
    // and each change recomputes the limits before the next field is set.
    PSForm->t->setValue(Settings.MarginTop);
    PSForm->b->setValue(Settings.MarginBottom);
    PSForm->r->setValue(Settings.MarginRight);
    PSForm->l->setValue(Settings.MarginLeft);
    if (Application.dialogs().ShowModal(PSForm) != QDialog::Accepted)
        return; // the fields keep what was typed until the next page setup
    // Stored as the fields report them: the limits act only on setting,
    // stepping and leaving a field.
    Settings.MarginTop = PSForm->t->value();
    Settings.MarginBottom = PSForm->b->value();
    Settings.MarginRight = PSForm->r->value();
    Settings.MarginLeft = PSForm->l->value();
}
