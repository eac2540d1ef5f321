// Find, find next, replace, replace all, and go to position.

#include "shell/Main.h"

#include "platform/Application.h"
#include "platform/LongWork.h"
#include "platform/FindReplaceDialog.h"
#include "platform/SpinEdit.h"
#include "platform/StatusBar.h"
#include "platform/editor/RichEditEx.h"
#include "search/Go.h"
#include "search/GoToPosition.h"
#include "search/TextSearch.h"

#include <QCursor>

#include <optional>

// The replace dialog is handled as a find dialog wherever the two share signals, so one loop wires
// show and close for both.
void TForm1::CreateSearchDialogs() {
    FindDialog1 = new TFindDialog(this);
    FindDialog1->setObjectName(QStringLiteral("FindDialog1"));
    ReplaceDialog1 = new TReplaceDialog(this);
    ReplaceDialog1->setObjectName(QStringLiteral("ReplaceDialog1"));
    for (TFindDialog *dialog : {FindDialog1, static_cast<TFindDialog *>(ReplaceDialog1)}) {
        connect(dialog, &TFindDialog::shown, this, &TForm1::FindDialog1Show);
        connect(dialog, &TFindDialog::closed, this, &TForm1::FindDialog1Close);
    }
    connect(FindDialog1, &TFindDialog::find, this, &TForm1::FindDialog1Find);
    // The lambda names the replace dialog, so its own text and options are used, not those of the
    // find dialog.
    connect(ReplaceDialog1, &TFindDialog::find, this, [this] { SearchNextExecute(ReplaceDialog1); });
    connect(ReplaceDialog1, &TReplaceDialog::replace, this, &TForm1::ReplaceDialog1Replace);
    // StatusBarDblClick gets the pointer's position through this callable rather than from QCursor
    // directly.
    CursorPos = [] { return QCursor::pos(); };
}

void TForm1::SearchFindExecute() { FindDialog1->execute(); }

void TForm1::SearchReplaceExecute() { ReplaceDialog1->execute(); }

// Repeats the search with the find dialog's text and options, even if the last search came from
// the replace dialog.
void TForm1::SearchNextR() { SearchNextExecute(FindDialog1); }

void TForm1::FindDialog1Find() { SearchNextExecute(FindDialog1); }

void TForm1::FindDialog1Show() { RichEdit->SetHideSelection(false); }

void TForm1::FindDialog1Close() { RichEdit->SetHideSelection(true); }

// Shared by both dialogs and by the find-next command. An empty search text opens the find dialog,
// whichever dialog was passed in.
void TForm1::SearchNextExecute(TFindDialog *dialog) {
    const std::string what = dialog->findText();
    if (what.empty()) {
        FindDialog1->execute();
        return;
    }
    // The search begins after the selection, so the match selected last time is not found again:
    // with 3 characters selected at 10, it starts at 13. The range ends with the text and does not
    // wrap round to the top.
    const int start = RichEdit->SelStart() + RichEdit->SelLength();
    const int found = RichEdit->FindText(what, start, RichEdit->GetTextLen() - start,
                                         SearchOptionsFromDialog(dialog->options()));
    if (found < 0) {
        Application.MessageBox(UiStrings.str("can't find"), UiStrings.str("search result"), mb::Ok | mb::IconInformation);
        return;
    }
    // The user goes on in the text: the main window becomes the active one,
    // so a key typed now goes into the document, not into "Find what".
    activateWindow();
    raise();
    RichEdit->setFocus();
    // The start is set before the length, since the length counts from it. A match is as long as
    // the text searched for.
    RichEdit->SetSelStart(found);
    RichEdit->SetSelLength(static_cast<int>(what.size()));
}

// A single Replace changes the selection only if it already matches, then looks for the next
// match. So the first press may only find something, and the second replaces it and moves on.
void TForm1::ReplaceDialog1Replace(bool all) {
    const std::string findText = ReplaceDialog1->findText();
    const std::string replaceText = ReplaceDialog1->replaceText();
    const unsigned options = ReplaceDialog1->options();
    if (!all) {
        if (SelectionMatches(RichEdit->SelText(), findText, options & frMatchCase))
            RichEdit->SetSelText(replaceText);
        SearchNextExecute(ReplaceDialog1);
        return;
    }
    // Replace All: one pass over the text and one replacement of the range
    // from the first match to the last, a single undo step.
    std::optional<TLongWork> work(std::in_place, this);
    const TReplaceAllResult result =
        ReplaceAll(RichEdit->TextRef(), RichEdit->SelStart(), findText, replaceText, SearchOptionsFromDialog(options),
                   RichEdit->TextLimit(), work->Reporter());
    // Only the stretch from the first match to the last is selected and overwritten. The caret is
    // set last, because the replacement itself changes the selection.
    if (result.count > 0) {
        RichEdit->SetSelStart(result.from);
        RichEdit->SetSelLength(result.length);
        RichEdit->SetSelText(result.replacement);
        RichEdit->SetSelStart(result.caret);
    }
    // Ends the long work before a message box opens; otherwise it would stay alive until the user
    // answered.
    work.reset();
    if (result.count == 0) {
        Application.MessageBox(UiStrings.str("can't find"), UiStrings.str("search result"), mb::Ok | mb::IconInformation);
        return;
    }
    Application.MessageBox(QString::number(result.count) + QLatin1Char(' ') + UiStrings.str("replaces"),
                           UiStrings.str("replace result"), mb::Ok | mb::IconInformation);
}

void TForm1::SearchGoToPositionExecute() {
    if (!GoForm)
        return;
    const QPoint caret = RichEdit->CaretPos();
    GoForm->LineEdit->setValue(caret.y() + 1);
    GoForm->SymbolEdit->setValue(caret.x() + 1);
    if (Application.dialogs().ShowModal(GoForm) != QDialog::Accepted)
        return;
    // Only the line goes back to counting from 0, for LineIndex and LineLength; GoToPosition takes
    // the column counted from 1. A line past the last one puts the caret at the end of the
    // document.
    const int line = ClampGoToValue(GoForm->LineEdit->value()) - 1;
    const int column = ClampGoToValue(GoForm->SymbolEdit->value());
    RichEdit->SetSelStart(
        GoToPosition(RichEdit->LineIndex(line), RichEdit->LineLength(line), column, RichEdit->GetTextLen()));
}

// The pointer is in screen coordinates, so it is mapped into the status bar first: x 79 opens the
// form, x 80 does not.
void TForm1::StatusBarDblClick() {
    // Only the caret-position panel, the first 80 pixels, opens Go to position.
    if (StatusBar->mapFromGlobal(CursorPos()).x() < 80)
        SearchGoToPositionExecute();
}
