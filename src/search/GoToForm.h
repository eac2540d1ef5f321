#pragma once
// Unit Go (TGoForm): the small modal dialog that asks for a line and a column.

#include <QDialog>

class QLabel;
class QPushButton;
class TSpinEdit;
class TUiStrings;

class TGoForm : public QDialog {
    Q_OBJECT

public:
    // The strings are read at every show, so a language change needs no restart.
    explicit TGoForm(const TUiStrings &strings, QWidget *parent = nullptr);

    // Sets the captions from the strings table.
    void FormShow();

    QLabel *Label1;
    QLabel *Label2;
    TSpinEdit *LineEdit;
    TSpinEdit *SymbolEdit;
    QPushButton *BitBtn1; // OK
    QPushButton *BitBtn2; // Cancel

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:

    const TUiStrings &strings_;
};
