#pragma once
// The modeless find and replace dialogs. Each keeps its own texts and options
// for the whole run and reports its buttons as signals on the UI thread; the
// search itself belongs to the caller. The direction choice is not offered
// (Find previous is a command of its own); "Wrap around" lets a search go on
// from the other end of the text.

#include "platform/FindOptions.h"

#include <QDialog>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFindDialog : public QDialog {
    Q_OBJECT

public:
    // Longest find or replace text, in characters.
    static constexpr int MaxTextLength = 255;

    explicit TFindDialog(QWidget *parent = nullptr);

    // Shows the dialog without blocking, or brings it to the front when it is
    // already open.
    void execute();

    // The find text as Windows-1251 bytes; characters the code page lacks read as '?'.
    std::string findText() const;
    void setFindText(const std::string &bytes);

    // frDown and frHideUpDown always; frWholeWord, frMatchCase and
    // frWrapAround as ticked;
    // frFindNext, frReplace or frReplaceAll for the last button pressed.
    unsigned options() const;
    void setOptions(unsigned options);

    QLineEdit *findEdit() const { return findEdit_; }
    QCheckBox *wholeWordBox() const { return wholeWord_; }
    QCheckBox *matchCaseBox() const { return matchCase_; }
    QCheckBox *wrapAroundBox() const { return wrapAround_; }
    QPushButton *findNextButton() const { return findNext_; }
    QPushButton *cancelButton() const { return cancel_; }

signals:
    void find();   // Find Next pressed
    void shown();  // the dialog appeared
    void closed(); // the dialog went away (Cancel, Esc or its close box)
    // What a search would look for changed: the find text, whole word or
    // match case.
    void criteriaChanged();

protected:
    // For the replace dialog: builds the replace row and buttons too.
    TFindDialog(bool withReplace, QWidget *parent);

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    void setLastButton(unsigned flag);
    void updateButtons();

    QLineEdit *replaceEdit_ = nullptr;
    QPushButton *replace_ = nullptr;
    QPushButton *replaceAll_ = nullptr;

private:
    void build(bool withReplace);

    QLineEdit *findEdit_ = nullptr;
    QCheckBox *wholeWord_ = nullptr;
    QCheckBox *matchCase_ = nullptr;
    QCheckBox *wrapAround_ = nullptr;
    QPushButton *findNext_ = nullptr;
    QPushButton *cancel_ = nullptr;
    unsigned lastButton_ = 0;
};

class TReplaceDialog : public TFindDialog {
    Q_OBJECT

public:
    explicit TReplaceDialog(QWidget *parent = nullptr);

    // The replacement as Windows-1251 bytes; may be empty.
    std::string replaceText() const;
    void setReplaceText(const std::string &bytes);

    QLineEdit *replaceEdit() const { return replaceEdit_; }
    QPushButton *replaceButton() const { return replace_; }
    QPushButton *replaceAllButton() const { return replaceAll_; }

signals:
    // Replace or Replace All pressed; options() then holds frReplace or
    // frReplaceAll to match.
    void replace(bool all);
};
