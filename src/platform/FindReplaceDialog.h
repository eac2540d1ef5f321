#pragma once
// The modeless find and replace dialogs. Each keeps its own texts and options
// for the whole run and reports its buttons as signals on the UI thread; the
// search itself belongs to the caller. The direction choice is not offered
// (Find previous is a command of its own); "Wrap around" lets a search go on
// from the other end of the text.

#include "platform/FindOptions.h"

#include "codepage/TextEncoding.h"

#include <QDialog>
#include <functional>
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

    // The encoding of the document searched, asked as text is typed and
    // read: the texts are that document's bytes. In a Windows-1251
    // document a character the code page lacks turns into '?' as it is
    // typed, so the text shown is the text searched for; in a UTF-8 one
    // every character stays. Windows-1251 when unset.
    std::function<TextEncoding()> DocumentEncoding;
    TextEncoding encoding() const;

    // The find text as the document's bytes.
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
    // The text of a field as the document's bytes, and back.
    std::string bytesOf(const QLineEdit *edit) const;
    void setBytes(QLineEdit *edit, const std::string &bytes);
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

    // The replacement as the document's bytes; may be empty.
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
