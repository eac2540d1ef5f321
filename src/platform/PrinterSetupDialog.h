#pragma once
// The printer setup: which printer, which paper, which orientation, and
// nothing else. Margins are the program's own (Page setup); a setup dialog
// with margin fields of its own would show a second set that prints nowhere.

#include <QDialog>

class QComboBox;
class QPrinter;
class QRadioButton;

class TPrinterSetupDialog : public QDialog {
    Q_OBJECT
public:
    // Starts from printer's current choices; the printer changes only in
    // applyTo.
    explicit TPrinterSetupDialog(const QPrinter &printer, QWidget *parent = nullptr);

    // Gives the printer the choices made.
    void applyTo(QPrinter &printer) const;

    QComboBox *printerBox() const { return printer_; }
    QComboBox *paperBox() const { return paper_; }
    QRadioButton *portraitButton() const { return portrait_; }
    QRadioButton *landscapeButton() const { return landscape_; }

private:
    // The paper sizes of the chosen printer, keeping the current choice
    // where the printer has it.
    void fillPaperSizes(int keepId);

    QComboBox *printer_;
    QComboBox *paper_;
    QRadioButton *portrait_;
    QRadioButton *landscape_;
};
