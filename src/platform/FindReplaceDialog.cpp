/*
 * Builds the modeless find dialog and its replace variant, and turns user actions into signals
 * that carry almost no data. A listener reads the criteria back through the text and option
 * getters, so the pressed button is recorded before its signal goes out. Text passes in and out as
 * Windows-1251 bytes, while the fields hold Unicode limited to that code page. One build routine
 * lays out both variants, and the replace constructor only connects the extra buttons.
 */
#include "platform/FindReplaceDialog.h"

#include "platform/FixedDialog.h"

#include "codepage/Cp1251.h"

#include <algorithm>

#include <QCheckBox>
#include <QGridLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QValidator>
#include <QVBoxLayout>

namespace {

// Keeps the field to what the document's code page can hold, so the text
// shown is the text searched for: a character it lacks turns into '?' as it
// is typed or pasted.
class TCodePageValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Repairs the input in place and accepts it, so no keystroke or paste is refused. The cursor
    // is clamped to stay inside the repaired text.
    State validate(QString &input, int &pos) const override {
        const QString normal = cp1251::normalize(input);
        if (normal != input) {
            input = normal;
            pos = std::min<int>(pos, static_cast<int>(input.size()));
        }
        return Acceptable;
    }
};

QLineEdit *makeTextEdit(QWidget *parent) {
    auto *edit = new QLineEdit(parent);
    edit->setMaxLength(TFindDialog::MaxTextLength);
    // The edit is the validator's parent and deletes it along with itself.
    edit->setValidator(new TCodePageValidator(edit));
    return edit;
}

// The buddy gives the label's mnemonic a target: pressing it moves the focus to that field.
QLabel *makeLabel(const QString &text, QWidget *buddy, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(buddy);
    return label;
}

} // namespace

TFindDialog::TFindDialog(QWidget *parent) : TFindDialog(false, parent) {}

TFindDialog::TFindDialog(bool withReplace, QWidget *parent) : QDialog(parent) {
    MakeFixedDialog(*this);
    setModal(false);
    build(withReplace);
}

// Without withReplace the replace field and its two buttons are not created, which is why
// updateButtons tests those button pointers before use.
void TFindDialog::build(bool withReplace) {
    setWindowTitle(withReplace ? tr("Replace") : tr("Find"));

    findEdit_ = makeTextEdit(this);
    wholeWord_ = new QCheckBox(tr("Match &whole word only"), this);
    matchCase_ = new QCheckBox(tr("Match &case"), this);
    wrapAround_ = new QCheckBox(tr("Wra&p around"), this);
    findNext_ = new QPushButton(tr("&Find Next"), this);
    cancel_ = new QPushButton(tr("Cancel"), this);

    // Enter anywhere in the dialog means Find Next, so no other button takes
    // over the default when it has the focus.
    findNext_->setDefault(true);
    cancel_->setAutoDefault(false);

    auto *grid = new QGridLayout(this);
    grid->addWidget(makeLabel(tr("Fi&nd what:"), findEdit_, this), 0, 0);
    grid->addWidget(findEdit_, 0, 1);
    int row = 1;
    if (withReplace) {
        replaceEdit_ = makeTextEdit(this);
        grid->addWidget(makeLabel(tr("Re&place with:"), replaceEdit_, this), row, 0);
        grid->addWidget(replaceEdit_, row, 1);
        ++row;
    }
    grid->addWidget(wholeWord_, row++, 0, 1, 2);
    grid->addWidget(matchCase_, row++, 0, 1, 2);
    grid->addWidget(wrapAround_, row++, 0, 1, 2);
    grid->setRowStretch(row, 1);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(findNext_);
    if (withReplace) {
        replace_ = new QPushButton(tr("&Replace"), this);
        replaceAll_ = new QPushButton(tr("Replace &All"), this);
        replace_->setAutoDefault(false);
        replaceAll_->setAutoDefault(false);
        buttons->addWidget(replace_);
        buttons->addWidget(replaceAll_);
    }
    buttons->addWidget(cancel_);
    buttons->addStretch(1);
    // The button column spans every row, including the stretch row. For Find, row has reached 4
    // and the span is 5; for Replace, with its extra field, they are 5 and 6.
    grid->addLayout(buttons, 0, 2, row + 1, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // Tab follows the layout: the texts, the options, then the buttons.
    QList<QWidget *> chain{findEdit_};
    if (withReplace)
        chain << replaceEdit_;
    chain << wholeWord_ << matchCase_ << wrapAround_ << findNext_;
    if (withReplace)
        chain << replace_ << replaceAll_;
    chain << cancel_;
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);

    // Slots run in the order they were connected, so the buttons already match the new text when
    // criteriaChanged reaches its listeners.
    connect(findEdit_, &QLineEdit::textChanged, this, &TFindDialog::updateButtons);
    connect(findEdit_, &QLineEdit::textChanged, this, &TFindDialog::criteriaChanged);
    connect(wholeWord_, &QCheckBox::toggled, this, &TFindDialog::criteriaChanged);
    connect(matchCase_, &QCheckBox::toggled, this, &TFindDialog::criteriaChanged);
    connect(findNext_, &QPushButton::clicked, this, [this] {
        setLastButton(frFindNext);
        emit find();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // No textChanged has fired yet, so the buttons of the still empty dialog are disabled here.
    updateButtons();
}

// Also serves a dialog that is already open: show then changes nothing, and the other two calls
// bring it to the front.
void TFindDialog::execute() {
    show();
    raise();
    activateWindow();
}

std::string TFindDialog::findText() const { return cp1251::encode(findEdit_->text()); }

// Setting a different text emits textChanged and so criteriaChanged, just as typing does. Text
// beyond MaxTextLength is cut off by the field.
void TFindDialog::setFindText(const std::string &bytes) { findEdit_->setText(cp1251::decode(bytes)); }

// Combines the fixed flags, the last button and the boxes. After Find Next with only whole word
// checked, the result is 0x1 + 0x40 + 0x8 + 0x2 = 0x4B.
unsigned TFindDialog::options() const {
    unsigned options = frDown | frHideUpDown | lastButton_;
    if (wholeWord_->isChecked())
        options |= frWholeWord;
    if (matchCase_->isChecked())
        options |= frMatchCase;
    if (wrapAround_->isChecked())
        options |= frWrapAround;
    return options;
}

// The direction flags are ignored, since options() adds them regardless. A match box whose state
// changes here emits criteriaChanged.
void TFindDialog::setOptions(unsigned options) {
    wholeWord_->setChecked(options & frWholeWord);
    matchCase_->setChecked(options & frMatchCase);
    wrapAround_->setChecked(options & frWrapAround);
    lastButton_ = options & (frFindNext | frReplace | frReplaceAll);
}

void TFindDialog::setLastButton(unsigned flag) { lastButton_ = flag; }

void TFindDialog::updateButtons() {
    // Nothing to look for: nothing to press, as in any find dialog.
    const bool hasText = !findEdit_->text().isEmpty();
    findNext_->setEnabled(hasText);
    if (replace_)
        replace_->setEnabled(hasText);
    if (replaceAll_)
        replaceAll_->setEnabled(hasText);
}

void TFindDialog::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example on restoring a minimised window.
    // They must not move the focus, reselect the text or announce the dialog again.
    if (!event->spontaneous()) {
        findEdit_->setFocus();
        findEdit_->selectAll();
        emit shown();
    }
}

// Hiding is the common end of Cancel, Esc and closing the window, so closed is emitted here rather
// than in each of those paths. Minimising is spontaneous and does not count.
void TFindDialog::hideEvent(QHideEvent *event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        emit closed();
}

// The base constructor has already run build(true), so both buttons exist by the time they are
// connected. The signal's argument is false for one replacement and true for all.
TReplaceDialog::TReplaceDialog(QWidget *parent) : TFindDialog(true, parent) {
    connect(replace_, &QPushButton::clicked, this, [this] {
        setLastButton(frReplace);
        emit replace(false);
    });
    connect(replaceAll_, &QPushButton::clicked, this, [this] {
        setLastButton(frReplaceAll);
        emit replace(true);
    });
}

// An empty result is valid and means the match is replaced with nothing; the buttons depend on the
// find text alone.
std::string TReplaceDialog::replaceText() const { return cp1251::encode(replaceEdit_->text()); }

// Unlike setFindText, this emits no criteriaChanged, because the replacement field is not
// connected to it.
void TReplaceDialog::setReplaceText(const std::string &bytes) { replaceEdit_->setText(cp1251::decode(bytes)); }
