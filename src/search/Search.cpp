// Find, find next, replace, replace all, and go to position.

#include "search/Search.h"

#include "lang/UiStrings.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/FindReplaceDialog.h"
#include "platform/LongWork.h"
#include "platform/SpinEdit.h"
#include "editor/RichEditEx.h"
#include "search/GoToForm.h"
#include "search/GoToPosition.h"
#include "search/TextSearch.h"
#include "text/TextDocument.h"

#include <QMainWindow>

#include <optional>

TSearch::TSearch(TApplication &application, QMainWindow &window, TRichEditEx &editor, const TUiStrings &strings,
                 TFindDialog &findDialog, TReplaceDialog &replaceDialog)
    : application_(application), window_(window), editor_(editor), strings_(strings), findDialog_(findDialog),
      replaceDialog_(replaceDialog) {}

void TSearch::notFound() {
    application_.MessageBox(strings_.str("can't find"), strings_.str("search result"), mb::Ok | mb::IconInformation);
}

void TSearch::FindNext(TFindDialog &dialog) {
    const std::string what = dialog.findText();
    if (what.empty()) {
        findDialog_.execute();
        return;
    }
    const int start = editor_.SelStart() + editor_.SelLength();
    const int found =
        editor_.FindText(what, start, editor_.GetTextLen() - start, SearchOptionsFromDialog(dialog.options()));
    if (found < 0) {
        notFound();
        return;
    }
    // The user goes on in the text: the main window becomes the active one,
    // so a key typed now goes into the document, not into "Find what".
    window_.activateWindow();
    window_.raise();
    editor_.setFocus();
    editor_.SetSelStart(found);
    editor_.SetSelLength(static_cast<int>(what.size()));
}

void TSearch::Replace(bool all) {
    const std::string findText = replaceDialog_.findText();
    const std::string replaceText = replaceDialog_.replaceText();
    const unsigned options = replaceDialog_.options();
    if (!all) {
        if (SelectionMatches(editor_.SelText(), findText, options & frMatchCase))
            editor_.SetSelText(replaceText);
        FindNext(replaceDialog_);
        return;
    }
    // Replace All: one pass over the text, read where it lies, writing the
    // new text once into storage the editor takes over: a single undo step
    // whose old text the history keeps without a copy.
    std::optional<TLongWork> work(std::in_place, &window_);
    TReplaceAllResult result = ReplaceAllWhole(
        editor_.TextHalves(), editor_.SelStart(), findText, replaceText, SearchOptionsFromDialog(options),
        editor_.TextLimit(), work->Reporter(), TextDocument::storageWithRoomFor(size_t(editor_.GetTextLen())));
    if (result.count > 0)
        editor_.ReplaceWholeText(std::move(result.replacement), std::move(result.lines), result.caret);
    work.reset();
    if (result.count == 0) {
        notFound();
        return;
    }
    application_.MessageBox(QString::number(result.count) + QLatin1Char(' ') + strings_.str("replaces"),
                            strings_.str("replace result"), mb::Ok | mb::IconInformation);
}

void TSearch::GoToPosition(TGoForm &form) {
    const QPoint caret = editor_.CaretPos();
    form.LineEdit->setValue(caret.y() + 1);
    form.SymbolEdit->setValue(caret.x() + 1);
    if (application_.dialogs().ShowModal(&form) != QDialog::Accepted)
        return;
    const int line = ClampGoToValue(form.LineEdit->value()) - 1;
    const int column = ClampGoToValue(form.SymbolEdit->value());
    editor_.SetSelStart(
        ::GoToPosition(editor_.LineIndex(line), editor_.LineLength(line), column, editor_.GetTextLen()));
}
