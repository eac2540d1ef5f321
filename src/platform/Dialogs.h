#pragma once
// The one way to the modal dialogs: message boxes, file, font and printer
// dialogs and the program's own modal forms. The program uses the real Qt
// dialogs (TQtDialogs); tests put in a scripted double.

#include <QString>

#include <functional>

class QColor;
class QDialog;
class QFont;
class QPrinter;
class QWidget;

// Message box flags and answers, with the classic values.
namespace mb {
enum Flags : unsigned {
    Ok = 0x0,
    YesNoCancel = 0x3,
    YesNo = 0x4,
    IconError = 0x10,
    IconQuestion = 0x20,
    IconInformation = 0x40,
    // The second button (No) is the default: Enter does not say yes to a
    // question whose yes loses data.
    DefaultNo = 0x100,
};
enum Answer : int { IdOk = 1, IdCancel = 2, IdYes = 6, IdNo = 7 };
} // namespace mb

// The text of a message box with each line wider than width (a long file
// name) shortened in its middle to fit, "…" standing for what was left out.
class QFontMetrics;
QString FitMessageText(const QString &text, const QFontMetrics &metrics, int width);

// An open or save dialog's state, kept by its owner between uses.
struct TFileDialogState {
    // "Text Files (*.txt)|*.txt|All Files (*.*)|*.*": description and
    // pattern pairs.
    QString filter;
    int filterIndex = 1; // 1-based
    QString initialDir;
    QString fileName; // in: proposed name; out: the chosen full path
    QString defaultExt;
};

class TDialogs {
public:
    virtual ~TDialogs() = default;

    virtual int MessageBox(QWidget *owner, const QString &text, const QString &caption, unsigned flags) = 0;
    virtual bool OpenFile(QWidget *owner, TFileDialogState &state) = 0;
    virtual bool SaveFile(QWidget *owner, TFileDialogState &state) = 0;
    // font and color: in the font and text colour to start from, out the
    // chosen ones.
    virtual bool ChooseFont(QWidget *owner, QFont &font, QColor &color) = 0;
    // Shows a form modally; returns its result (QDialog::Accepted or Rejected).
    virtual int ShowModal(QDialog *form) = 0;
    // The print dialog over printer, which it may change (another printer,
    // paper, copies). It offers the choice of printing only the selection
    // when offerSelection is set, never a page range. False on Cancel;
    // otherwise selection tells whether the selection was chosen.
    virtual bool PrintDialog(QWidget *owner, QPrinter &printer, bool offerSelection, bool &selection) = 0;
    // The printer and paper setup over printer; false on Cancel.
    virtual bool PrinterSetupDialog(QWidget *owner, QPrinter &printer) = 0;
    // The preview of what paint draws on printer, with its page navigation
    // and zoom, from which the user may print it; paint is called for the
    // preview and again for a print.
    virtual void PrintPreview(QWidget *owner, QPrinter &printer, const std::function<void(QPrinter &)> &paint) = 0;
};

class TQtDialogs : public TDialogs {
public:
    int MessageBox(QWidget *owner, const QString &text, const QString &caption, unsigned flags) override;
    bool OpenFile(QWidget *owner, TFileDialogState &state) override;
    bool SaveFile(QWidget *owner, TFileDialogState &state) override;
    bool ChooseFont(QWidget *owner, QFont &font, QColor &color) override;
    int ShowModal(QDialog *form) override;
    bool PrintDialog(QWidget *owner, QPrinter &printer, bool offerSelection, bool &selection) override;
    bool PrinterSetupDialog(QWidget *owner, QPrinter &printer) override;
    void PrintPreview(QWidget *owner, QPrinter &printer, const std::function<void(QPrinter &)> &paint) override;
};
