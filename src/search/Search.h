#pragma once
// Search: find next, replace, replace all and go to position over the
// editor's text, driven by the find and replace dialogs and the go-to form
// the window owns.

class QMainWindow;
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

    // Finds the next match of the dialog's text after the selection and
    // selects it; without a text, shows the find dialog.
    void FindNext(TFindDialog &dialog);
    // The replace dialog's Replace (all false) and Replace All.
    void Replace(bool all);
    // The go-to form on the caret's line and column, then the caret to the
    // position chosen.
    void GoToPosition(TGoForm &form);

private:
    TApplication &application_;
    QMainWindow &window_;
    TRichEditEx &editor_;
    const TUiStrings &strings_;
    TFindDialog &findDialog_;
    TReplaceDialog &replaceDialog_;

    void notFound();
};
