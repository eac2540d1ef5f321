#pragma once
// Search: find next, replace, replace all and go to position over the
// editor's text, driven by the find and replace dialogs and the go-to form
// the window owns.

#include <QString>

#include <functional>
#include <memory>
#include <string>

class QMainWindow;
class TMatchCounter;
class TApplication;
class TFindDialog;
class TGoForm;
class TReplaceDialog;
class TRichEditEx;
class TUiStrings;

class TSearch {
public:
    // window: activated when a match is found, so typing goes on in the text.
    TSearch(TApplication &application, QMainWindow &window, TRichEditEx &editor, const TUiStrings &strings,
            TFindDialog &findDialog, TReplaceDialog &replaceDialog);
    ~TSearch();

    // Finds the next match of the dialog's text after the selection and
    // selects it; without a text, shows the find dialog.
    // With the dialog's "Wrap around" ticked, a search that reaches the end
    // goes on from the start, and says so through OnStatus.
    void FindNext(TFindDialog &dialog);
    // Finds the last match of the dialog's text before the selection's start
    // and selects it; wraps to the end as FindNext wraps to the start.
    void FindPrevious(TFindDialog &dialog);
    // The replace dialog's Replace (all false) and Replace All.
    void Replace(bool all);
    // The go-to form on the caret's line and column, then the caret to the
    // position chosen.
    void GoToPosition(TGoForm &form);

    // While the find or the replace dialog is open, the matches of its text
    // on the rows shown are highlighted and those of the whole text counted;
    // the dialog shown last is the one followed.
    void DialogShown(TFindDialog &dialog);
    void DialogClosed(TFindDialog &dialog);
    void CriteriaChanged(TFindDialog &dialog);
    // Every change of the text.
    void TextChanged();
    // What the status bar says of the search: the count, or that a search
    // went on from the other end; empty for nothing.
    std::function<void(const QString &text)> OnStatus;
    TMatchCounter &Counter() { return *counter_; }

private:
    TApplication &application_;
    QMainWindow &window_;
    TRichEditEx &editor_;
    const TUiStrings &strings_;
    TFindDialog &findDialog_;
    TReplaceDialog &replaceDialog_;

    std::unique_ptr<TMatchCounter> counter_;
    TFindDialog *followed_ = nullptr;
    QString wrapNote_; // said after a search went round, until the next one

    void notFound();
    void select(int found, int length);
    void follow(TFindDialog *dialog);
    void showStatus();
};
