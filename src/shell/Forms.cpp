// The four dialogs of the program, created hidden after the main window and
// reused for the whole run.

#include "shell/MainForm.h"

#include "about/AboutForm.h"
#include "convert/CaseForm.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "printer/PrintRange.h"
#include "print/Printing.h"
#include "print/PageSetupForm.h"
#include "search/GoToForm.h"

// Builds the dialogs with the main window as parent argument and gives two of them callbacks into
// printing and the message boxes; HelpAboutExecute shows the about box modally.
void TForm1::CreateDialogs() {
    AboutForm = new TAboutForm(this);
    AboutForm->OnLinkError = [this](const QString &target) {
        Application.dialogs().MessageBox(AboutForm, Printing->LinkErrorText(target), UiStrings.str("error"),
                                         mb::Ok | mb::IconError);
    };
    GoForm = new TGoForm(UiStrings, this);
    PSForm = new TPSForm(UiStrings, this);
    // The printer is looked up at each call, not stored, so the metrics belong to whichever
    // printer is current then.
    PSForm->CurrentPrinter = [this] { return printerMetrics(Printing->CurrentPrinter()); };
    PSForm->PrinterSetup = [this] { Application.dialogs().PrinterSetupDialog(PSForm, Printing->PrinterDevice()); };
    CForm = new TCForm(UiStrings, this);
}

void TForm1::HelpAboutExecute() {
    // Still null before CreateDialogs has run; the command then does nothing.
    if (AboutForm)
        Application.dialogs().ShowModal(AboutForm);
}
