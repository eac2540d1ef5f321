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
#include "codepage/TextMatcher.h"
#include "codepage/Utf8Chars.h"
#include "text/TextDocument.h"

#include <QMainWindow>

#include <algorithm>
#include <optional>

TSearch::TSearch(TApplication &application, QMainWindow &window, TRichEditEx &editor, const TUiStrings &strings,
                 TFindDialog &findDialog, TReplaceDialog &replaceDialog)
    : application_(application), window_(window), editor_(editor), strings_(strings), findDialog_(findDialog),
      replaceDialog_(replaceDialog) {
    // What is typed in the dialogs becomes the searched document's bytes.
    const auto encoding = [this] { return editor_.Encoding(); };
    findDialog_.DocumentEncoding = encoding;
    replaceDialog_.DocumentEncoding = encoding;
}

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
    const TMatch found = FindMatch(editor_.Encoding(), editor_.TextHalves(), what, start,
                                   editor_.GetTextLen() - start, SearchOptionsFromDialog(dialog.options()));
    if (!found.found()) {
        notFound();
        return;
    }
    // The user goes on in the text: the main window becomes the active one,
    // so a key typed now goes into the document, not into "Find what".
    window_.activateWindow();
    window_.raise();
    editor_.setFocus();
    // A case-blind match in UTF-8 may be longer or shorter than the text
    // looked for (K, the Kelvin sign, for k): the match itself is selected.
    editor_.SetSelStart(static_cast<int>(found.pos));
    editor_.SetSelLength(static_cast<int>(found.length));
}

void TSearch::Replace(bool all) {
    const std::string findText = replaceDialog_.findText();
    const std::string replaceText = replaceDialog_.replaceText();
    const unsigned options = replaceDialog_.options();
    if (!all) {
        if (SelectionMatches(editor_.Encoding(), editor_.SelText(), findText, options & frMatchCase))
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
        editor_.TextLimit(), work->Reporter(), TextDocument::storageWithRoomFor(size_t(editor_.GetTextLen())),
        editor_.Encoding());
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
    int caretColumn = caret.x();
    if (editor_.Encoding() == TextEncoding::Utf8) {
        // The column shown counts the characters before the caret.
        const int lineStart = editor_.LineIndex(caret.y());
        caretColumn = int(CharCount(TextEncoding::Utf8, editor_.TextRange(lineStart, caret.x())));
    }
    form.LineEdit->setValue(caret.y() + 1);
    form.SymbolEdit->setValue(caretColumn + 1);
    if (application_.dialogs().ShowModal(&form) != QDialog::Accepted)
        return;
    const int line = ClampGoToValue(form.LineEdit->value()) - 1;
    const int column = ClampGoToValue(form.SymbolEdit->value());
    const int start = editor_.LineIndex(line);
    const int length = editor_.LineLength(line);
    if (editor_.Encoding() == TextEncoding::Utf8 && start >= 0) {
        // The column counts characters: the bytes of the line up to it, at
        // most four a character, are read, never the rest of a long line.
        const long long most = std::min<long long>(length, 4LL * (column - 1));
        const std::string head = editor_.TextRange(start, static_cast<int>(most));
        editor_.SetSelStart(start + static_cast<int>(CharOffset(TextEncoding::Utf8, head, size_t(column - 1))));
        return;
    }
    editor_.SetSelStart(::GoToPosition(start, length, column, editor_.GetTextLen()));
}
