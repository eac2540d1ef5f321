// Unit C: the Change Case dialog.

#include "convert/CaseForm.h"

#include "platform/DialogKeys.h"
#include "platform/FitToText.h"
#include "platform/FixedDialog.h"

#include "lang/UiStrings.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace {

// The caption's "&" marks the accelerator letter. It stays only until FormShow puts in the text
// from the strings table.
QRadioButton *makeOption(QWidget *parent, const char *name, const char *caption, int top) {
    auto *button = new QRadioButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(8, top, 161, 17);
    return button;
}

QPushButton *makeButton(QWidget *parent, const char *name, QStyle::StandardPixmap icon, int left) {
    auto *button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, 120, 75, 25);
    button->setIcon(parent->style()->standardIcon(icon));
    // Not on the Tab chain: Tab moves among the options only.
    button->setFocusPolicy(Qt::ClickFocus);
    // In a dialog, push buttons are auto-default unless told otherwise, and one that gets the
    // focus takes over Enter. Turning this off leaves OK as the default button even after Cancel
    // was clicked into focus.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The strings table is kept by reference, so it must outlive the dialog.
TCForm::TCForm(const TUiStrings &strings, QWidget *parent)
    : QDialog(parent), strings_(strings) {
    MakeFixedDialog(*this);
    setObjectName(QStringLiteral("CForm"));
    setWindowTitle(QStringLiteral("Change Case"));
    setFixedSize(178, 152);
    setSizeGripEnabled(false);

    RB3 = makeOption(this, "RB3", "&UPPERCASE", 8);
    RB2 = makeOption(this, "RB2", "&lowercase", 32);
    RB4 = makeOption(this, "RB4", "&Title Case", 56);
    RB5 = makeOption(this, "RB5", "tO&GGLE cASE", 80);
    // The group is exclusive, so checking one option clears the others; Choice relies on that.
    auto *group = new QButtonGroup(this);
    for (QRadioButton *option : {RB3, RB2, RB4, RB5})
        group->addButton(option);
    // Set here and not in FormShow, which would otherwise undo the user's last choice at every
    // show.
    RB3->setChecked(true);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(8, 104, 161, 2);

    BitBtn1 = makeButton(this, "BitBtn1", QStyle::SP_DialogOkButton, 8);
    BitBtn1->setText(QStringLiteral("OK"));
    BitBtn1->setDefault(true);
    BitBtn2 = makeButton(this, "BitBtn2", QStyle::SP_DialogCancelButton, 96);
    BitBtn2->setText(QStringLiteral("Cancel"));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    // Key preview and the options' double-click both need to see events
    // before the children handle them.
    installEventFilter(this);
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    FitToText(*this); // the designed layout
}

// Reads the buttons themselves, so the answer still holds after the dialog has closed. RB3 is not
// tested: Upper is what remains, and a new option without its own branch here would come out as
// Upper.
CaseKind TCForm::Choice() const {
    if (RB2->isChecked())
        return CaseKind::Lower;
    if (RB4->isChecked())
        return CaseKind::Title;
    if (RB5->isChecked())
        return CaseKind::Toggle;
    return CaseKind::Upper;
}

void TCForm::FormShow() {
    // Window titles show "&" as it stands; buttons take it as the accelerator.
    setWindowTitle(strings_.str("change case w"));
    BitBtn1->setText(strings_.str("ok"));
    BitBtn2->setText(strings_.str("cancel"));
    RB3->setText(strings_.str("uppercase"));
    RB2->setText(strings_.str("lowercase"));
    RB4->setText(strings_.str("titlecase"));
    RB5->setText(strings_.str("togglecase"));
    // Must follow the new captions, whose lengths differ from one language to another.
    FitToText(*this);
}

void TCForm::showEvent(QShowEvent *event) {
    // Goes before the base class, so texts and sizes are settled when QDialog handles the show.
    FormShow();
    QDialog::showEvent(event);
}

bool TCForm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        // True means the key has been dealt with, and the focused child never sees it.
        if (DialogKeyPreview(*this, *static_cast<QKeyEvent *>(event)))
            return true;
    } else if (event->type() == QEvent::MouseButtonDblClick
               && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // A double-click on an option chooses it and closes with OK, also
        // where the click falls beside the option's text.
        if (auto *option = qobject_cast<QRadioButton *>(watched)) {
            // Checked before accept, so that Choice already gives this option when the caller sees
            // the dialog accepted. For other widgets the cast gives null and the double-click
            // takes its normal course.
            option->setChecked(true);
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
