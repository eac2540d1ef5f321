#pragma once
// Unit ps (TPSForm): the page-setup dialog. Four margin fields in millimetres around a
// scaled preview of the printer's page, and a button to the printer setup.

#include "print/PageGeometry.h"

#include <QDialog>

#include <functional>

class QFrame;
class QLabel;
class QPainter;
class QPushButton;
class TSpinEdit;
class TUiStrings;

class TPSForm : public QDialog {
    Q_OBJECT

public:
    // The strings are read at every show, so a language change needs no restart.
    explicit TPSForm(const TUiStrings &strings, QWidget *parent = nullptr);

    // What the dialog asks of the current printer, afresh at every use: its
    // printable area and resolution. Without it the page is taken as empty.
    std::function<PrinterMetrics()> CurrentPrinter;
    // Shows the printer and paper setup; its result is not looked at.
    std::function<void()> PrinterSetup;

    TSpinEdit *t;   // top margin, mm
    TSpinEdit *r;   // right
    TSpinEdit *l;   // left
    TSpinEdit *b;   // bottom
    QLabel *Label1; // "mm" under l
    QLabel *Label2; // "mm" beside t
    QLabel *Label3; // "mm" under r
    QLabel *Label4; // "mm" beside b
    QLabel *Label5; // caption of t
    QLabel *Label6; // caption of b
    QLabel *Label7; // caption of r
    QLabel *Label8; // caption of l
    QWidget *PaintBox;
    QFrame *Bevel1;
    QPushButton *BitBtn1; // OK
    QPushButton *BitBtn2; // Cancel
    QPushButton *BitBtn3; // printer setup

    // Sets the captions from the strings table.
    void FormShow();
    // Follows a change of any margin field: the limits of the four fields
    // from the page, and the preview.
    void tChange(TSpinEdit *sender);
    void BitBtn3Click();
    // The margins the fields show now; an empty field counts as 0.
    Margins FieldMargins() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void PaintBoxPaint(QPainter &canvas);
    PrinterMetrics printerNow() const;

    const TUiStrings &strings_;
};
