// Print, page setup and links.

#include "print/Printing.h"

#include "lang/UiStrings.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "codepage/Cp1251.h"
#include "printer/PrintRange.h"
#include "printer/Printer.h"
#include "platform/ShellOpen.h"
#include "platform/SpinEdit.h"
#include "editor/RichEditEx.h"
#include "print/PageGeometry.h"
#include "print/PageSetupForm.h"
#include "settings/SettingsRecord.h"

#include <QCoreApplication>
#include <QUrl>
#include <QMainWindow>
#include <QPrinter>

namespace {

Margins marginsOf(const TSettingsRecord &settings) {
    return {settings.MarginTop, settings.MarginBottom, settings.MarginLeft, settings.MarginRight};
}

} // namespace

TPrinting::TPrinting(TApplication &application, QMainWindow &window, TRichEditEx &editor, const TUiStrings &strings,
                     TSettingsRecord &settings)
    : application_(application), window_(window), editor_(editor), strings_(strings), settings_(settings) {
    OpenLink = [](const QString &link) { return ShellOpen(link); };
}

TPrinting::~TPrinting() = default;

QPrinter &TPrinting::PrinterDevice() {
    if (!printerDevice_)
        printerDevice_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printerDevice_;
}

Printer &TPrinting::CurrentPrinter() {
    if (!printer_)
        printer_ = std::make_unique<QtPrinter>(&PrinterDevice());
    return *printer_;
}

// ---- links ----------------------------------------------------------------------

void TPrinting::LinkClick(int start, int length) {
    // Exactly the text the editor holds: no scheme added, nothing trimmed.
    const QString link = cp1251::decode(editor_.TextRange(start, length));
    if (OpenLink && !OpenLink(link))
        ShowLinkError(link);
}

QString TPrinting::LinkErrorText(const QString &link) const {
    // What failed, the link as it stands, and why: no address at all, or no
    // program here for its kind.
    QString text = strings_.str("can't open link") + QLatin1Char('\n') + link + QLatin1Char('\n');
    if (!IsAddress(link))
        return text + strings_.str("not an address");
    return text + strings_.str("no link program") + QLatin1Char(' ') + QUrl(link).scheme() + QLatin1Char(':');
}

void TPrinting::ShowLinkError(const QString &link) {
    application_.MessageBox(LinkErrorText(link), strings_.str("error"), mb::Ok | mb::IconError);
}

// ---- print ------------------------------------------------------------------------

void TPrinting::Print() {
    const int selStart = editor_.SelStart();
    const int selLength = editor_.SelLength();
    bool selectionOnly = false;
    if (!application_.dialogs().PrintDialog(&window_, PrinterDevice(), selLength != 0, selectionOnly))
        return;

    // The printer chosen in the dialog gives the page.
    if (selectionOnly && selLength != 0)
        printRange(CurrentPrinter(), selStart, selLength);
    else
        printRange(CurrentPrinter(), 0, editor_.GetTextLen());
}

void TPrinting::PrintPreview() {
    application_.dialogs().PrintPreview(&window_, PrinterDevice(), [this](QPrinter &target) {
        // The preview draws on the same printer through a page engine of its
        // own: a job of its own over it, laid out as a print is.
        QtPrinter printer(&target);
        printRange(printer, 0, editor_.GetTextLen());
    });
}

void TPrinting::printRange(Printer &printer, int start, int length) {
    editor_.PageRect = pageRectFromMargins(marginsOf(settings_), printerMetrics(printer));
    editor_.PrintStart = start;
    editor_.PrintLength = length;

    const PrintResult result = editor_.PrintRange(printer, application_.Title);
    QString problem;
    switch (result) {
    case PrintResult::Printed:
        return;
    case PrintResult::NotStarted:
        problem = QCoreApplication::translate("TPrinting", "Can not print: the printer is not available.");
        break;
    case PrintResult::Incomplete:
        problem = QCoreApplication::translate(
            "TPrinting", "Can not print all of the text: a line does not fit between the margins.");
        break;
    case PrintResult::Failed:
        problem = QCoreApplication::translate("TPrinting", "Printing failed.");
        break;
    }
    application_.MessageBox(problem, strings_.str("error"), mb::Ok | mb::IconError);
}

// ---- page setup -------------------------------------------------------------------

void TPrinting::PageSetup(TPSForm &form) {
    // Each value passes through the limits the field has at that moment,
    // and each change recomputes the limits before the next field is set.
    form.t->setValue(settings_.MarginTop);
    form.b->setValue(settings_.MarginBottom);
    form.r->setValue(settings_.MarginRight);
    form.l->setValue(settings_.MarginLeft);
    if (application_.dialogs().ShowModal(&form) != QDialog::Accepted)
        return; // the fields keep what was typed until the next page setup
    // Stored as the fields report them: the limits act only on setting,
    // stepping and leaving a field.
    settings_.MarginTop = form.t->value();
    settings_.MarginBottom = form.b->value();
    settings_.MarginRight = form.r->value();
    settings_.MarginLeft = form.l->value();
}
