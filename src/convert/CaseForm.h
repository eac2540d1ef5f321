#pragma once
// Unit C: the Change Case dialog (TCForm): four options and OK/Cancel. One instance lives for
// the whole run, so the option chosen last is offered again next time.

#include "codepage/CaseTransform.h"

#include <QDialog>

class QFrame;
class QPushButton;
class QRadioButton;
class TUiStrings;

class TCForm : public QDialog {
    Q_OBJECT

public:
    explicit TCForm(const TUiStrings &strings, QWidget *parent = nullptr);

    // The transform OK applies: the option chosen now.
    CaseKind Choice() const;

    // Takes the captions from the strings table; runs at every show, so a
    // language chosen while the dialog is hidden shows at its next use.
    void FormShow();

protected:
    void showEvent(QShowEvent *event) override;
    // Key preview: Esc and Enter reach the dialog before the focused child.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const TUiStrings &strings_;
    QRadioButton *RB3;
    QRadioButton *RB2;
    QRadioButton *RB4;
    QRadioButton *RB5;
    QFrame *Bevel1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
};
