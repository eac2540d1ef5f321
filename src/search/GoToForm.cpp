// Unit Go: the go-to-position dialog.

#include "search/GoToForm.h"

#include "platform/DialogKeys.h"
#include "platform/FitToText.h"
#include "platform/FixedDialog.h"

#include "lang/UiStrings.h"
#include "platform/SpinEdit.h"
#include "search/GoToPosition.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// The two fields differ only in their top edge. Each starts at 1, the lowest value its range
// allows.
TSpinEdit *makeEdit(QWidget *parent, int top) {
    auto *edit = new TSpinEdit(parent);
    edit->setGeometry(72, top, 81, 22);
    edit->setMinValue(GoToMinValue);
    edit->setMaxValue(GoToMaxValue);
    edit->setValue(1);
    return edit;
}

// Plain text keeps a caption from being read as markup. The buddy is the field that takes the
// focus when the caption's shortcut is pressed, so the field must exist before its label.
QLabel *makeLabel(const QString &caption, QWidget *buddy, QWidget *parent, int top) {
    auto *label = new QLabel(caption, parent);
    label->setTextFormat(Qt::PlainText);
    label->move(8, top);
    label->setBuddy(buddy);
    return label;
}

// The button has no caption until FormShow sets one. With auto-default off, a click that moves the
// focus to Cancel does not make it the default button in place of OK.
QPushButton *makeButton(QWidget *parent, int top) {
    auto *button = new QPushButton(parent);
    button->setGeometry(168, top, 75, 25);
    button->setFocusPolicy(Qt::ClickFocus); // no tab stop
    button->setAutoDefault(false);
    return button;
}

} // namespace

TGoForm::TGoForm(const TUiStrings &strings, QWidget *parent) : QDialog(parent), strings_(strings) {
    MakeFixedDialog(*this);
    setWindowTitle(tr("Go to position"));
    setFixedSize(250, 74);

    // Created in tab order: LineEdit first, SymbolEdit second.
    LineEdit = makeEdit(this, 8);
    SymbolEdit = makeEdit(this, 40);
    Label1 = makeLabel(tr("Line"), LineEdit, this, 11);
    Label2 = makeLabel(tr("Symbol"), SymbolEdit, this, 44);
    BitBtn1 = makeButton(this, 8);
    BitBtn2 = makeButton(this, 40);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    // Key preview: Enter and Esc act wherever the focus is in the dialog.
    for (QWidget *w : {static_cast<QWidget *>(LineEdit), static_cast<QWidget *>(SymbolEdit),
                       static_cast<QWidget *>(BitBtn1), static_cast<QWidget *>(BitBtn2)})
        w->installEventFilter(this);
    // The buttons are still without captions here; FormShow fits the form again once the real
    // texts are in.
    FitToText(*this); // the designed layout
}

// A label outside a layout keeps its old size when its text changes, so both are resized before
// the form is fitted to them.
void TGoForm::FormShow() {
    Label1->setText(strings_.str("line"));
    Label2->setText(strings_.str("symbol"));
    Label1->adjustSize();
    Label2->adjustSize();
    BitBtn1->setText(strings_.str("ok"));
    BitBtn2->setText(strings_.str("cancel"));
    setWindowTitle(strings_.str("go to position w"));
    FitToText(*this);
}

// The captions are refreshed before the base class handles the show. Selecting the whole line
// number lets the first digit typed replace it.
void TGoForm::showEvent(QShowEvent *event) {
    FormShow();
    LineEdit->setFocus();
    LineEdit->selectAll();
    QDialog::showEvent(event);
}

// Accept and reject both end here. The limits go in before the base call ends the dialog, so the
// caller reads corrected values: a typed 0 comes back as 1. On Cancel the fields are left as
// typed.
void TGoForm::done(int result) {
    // Closing with OK by Enter leaves no field, so apply the fields' limits
    // here: whatever was typed is brought into 1..1999999999.
    if (result == QDialog::Accepted) {
        LineEdit->applyLimit();
        SymbolEdit->applyLimit();
    }
    QDialog::done(result);
}

// Returning true swallows a key the preview has handled, so the focused field or button never sees
// it.
bool TGoForm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress && DialogKeyPreview(*this, *static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}
