#pragma once
// Printing and links: the printer, print, page setup, and the links the
// editor shows, handed to the system when clicked.

#include <QString>

#include <functional>
#include <memory>

class Printer;
class QMainWindow;
class QPrinter;
class TApplication;
class TPSForm;
class TRichEditEx;
class TUiStrings;
struct TSettingsRecord;

class TPrinting {
public:
    // settings: the margins are read and remembered there.
    TPrinting(TApplication &application, QMainWindow &window, TRichEditEx &editor, const TUiStrings &strings,
              TSettingsRecord &settings);
    ~TPrinting();

    // Hands a clicked link to the system (QDesktopServices); false when it
    // could not be opened. Tests replace it.
    std::function<bool(const QString &)> OpenLink;

    // The current printer, made on first use (asking the system for its
    // printers takes time): one QPrinter for the whole run, so the choices
    // made in the print and printer-setup dialogs stay.
    QPrinter &PrinterDevice();
    Printer &CurrentPrinter();

    // File > Print: the print dialog, then the text or the selection within
    // the margins.
    void Print();
    // File > Print preview: the pages File > Print prints for the whole
    // text, on the current printer, within the margins, in the editor's font.
    void PrintPreview();
    // File > Page setup: the form on the margins, which it stores when
    // accepted.
    void PageSetup(TPSForm &form);
    // Opens the text of the link at start (document positions).
    void LinkClick(int start, int length);
    // The error box for a link the system could not open, and its text:
    // what failed, the link, and why.
    void ShowLinkError(const QString &link);
    QString LinkErrorText(const QString &link) const;

private:
    TApplication &application_;
    QMainWindow &window_;
    TRichEditEx &editor_;
    const TUiStrings &strings_;
    TSettingsRecord &settings_;
    std::unique_ptr<QPrinter> printerDevice_;
    std::unique_ptr<Printer> printer_;

    // Prints [start, start + length) on printer within the margins and
    // reports a failure.
    void printRange(Printer &printer, int start, int length);
};
