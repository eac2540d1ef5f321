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
#include "search/FindAround.h"
#include "search/GoToPosition.h"
#include "search/MatchCounter.h"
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
      replaceDialog_(replaceDialog), counter_(std::make_unique<TMatchCounter>(editor)) {
    // What is typed in the dialogs becomes the searched document's bytes.
    const auto encoding = [this] { return editor_.Encoding(); };
    findDialog_.DocumentEncoding = encoding;
    replaceDialog_.DocumentEncoding = encoding;
    counter_->OnChange = [this] { showStatus(); };
}

TSearch::~TSearch() = default;

void TSearch::notFound() {
    application_.MessageBox(strings_.str("can't find"), strings_.str("search result"), mb::Ok | mb::IconInformation);
}

void TSearch::FindNext(TFindDialog &dialog) {
    const std::string what = dialog.findText();
    if (what.empty()) {
        findDialog_.execute();
        return;
    }
    const unsigned options = SearchOptionsFromDialog(dialog.options());
    const int length = editor_.GetTextLen();
    const int start = editor_.SelStart() + editor_.SelLength();
    const TextEncoding encoding = editor_.Encoding();
    TMatch found = FindMatch(encoding, editor_.TextHalves(), what, start, length - start, options);
    QString note;
    if (!found.found() && (dialog.options() & frWrapAround)) {
        found = FindMatch(encoding, editor_.TextHalves(), what, 0, length, options);
        note = strings_.str("wrapped to start");
    }
    if (!found.found()) {
        notFound();
        return;
    }
    wrapNote_ = note;
    // A case-blind match in UTF-8 may be longer or shorter than the text
    // looked for (K, the Kelvin sign, for k): the match itself is selected.
    select(static_cast<int>(found.pos), static_cast<int>(found.length));
    showStatus();
}

void TSearch::FindPrevious(TFindDialog &dialog) {
    const std::string what = dialog.findText();
    if (what.empty()) {
        findDialog_.execute();
        return;
    }
    const unsigned options = SearchOptionsFromDialog(dialog.options());
    const TForwardFind find = [&](int start, int length) { return editor_.FindText(what, start, length, options); };
    const TMatchBytes m = MatchBytes(editor_.Encoding(), what, (options & stMatchCase) != 0);
    int found = FindLast(find, 0, editor_.SelStart(), m);
    QString note;
    if (found < 0 && (dialog.options() & frWrapAround)) {
        found = FindLast(find, 0, editor_.GetTextLen(), m);
        note = strings_.str("wrapped to end");
    }
    if (found < 0) {
        notFound();
        return;
    }
    wrapNote_ = note;
    // The match there, with its own length (see FindNext).
    const TMatch match = FindMatch(editor_.Encoding(), editor_.TextHalves(), what, found,
                                   editor_.GetTextLen() - found, options);
    select(found, match.pos == found ? static_cast<int>(match.length) : m.least);
    showStatus();
}

void TSearch::select(int found, int length) {
    // The user goes on in the text: the main window becomes the active one,
    // so a key typed now goes into the document, not into "Find what".
    window_.activateWindow();
    window_.raise();
    editor_.setFocus();
    editor_.SetSelStart(found);
    editor_.SetSelLength(length);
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
    // The column shown counts the characters before the caret, as the
    // status bar does.
    const QPoint caret = editor_.CaretPos();
    form.LineEdit->setValue(caret.y() + 1);
    form.SymbolEdit->setValue(caret.x() + 1);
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

// ---- the matches while a dialog is open -----------------------------------------

void TSearch::DialogShown(TFindDialog &dialog) { follow(&dialog); }

void TSearch::DialogClosed(TFindDialog &dialog) {
    if (followed_ != &dialog)
        return;
    TFindDialog *other = &dialog == &findDialog_ ? static_cast<TFindDialog *>(&replaceDialog_) : &findDialog_;
    follow(other->isVisible() ? other : nullptr);
}

void TSearch::CriteriaChanged(TFindDialog &dialog) {
    if (followed_ == &dialog)
        follow(&dialog);
}

void TSearch::TextChanged() { counter_->TextChanged(); }

void TSearch::follow(TFindDialog *dialog) {
    followed_ = dialog;
    wrapNote_.clear();
    const std::string what = dialog ? dialog->findText() : std::string();
    if (what.empty()) {
        editor_.SetDecorator("matches", 0, {});
        counter_->Stop();
        showStatus();
        return;
    }
    const unsigned options = SearchOptionsFromDialog(dialog->options());
    // Only the rows shown are searched, each with enough of its line around
    // it for a match that runs off the row and for the word test.
    const int context = static_cast<int>(what.size()) + TallyContext;
    editor_.SetDecorator("matches", context, [this, what, options](const DecoratedRow &row, std::vector<Decoration> &out) {
        const int size = static_cast<int>(row.text.size());
        const TextEncoding encoding = editor_.Encoding();
        for (int at = 0; at < size;) {
            const TMatch found = FindMatch(encoding, std::string_view(row.text), what, at, size - at, options);
            if (!found.found())
                break;
            const int start = row.textStart + static_cast<int>(found.pos);
            if (start >= row.end)
                break;
            const int length = static_cast<int>(found.length);
            if (start + length > row.start)
                out.push_back({start, length, DecorationStyle::Match});
            at = static_cast<int>(found.pos) + length;
        }
    });
    counter_->Start(what, options);
}

void TSearch::showStatus() {
    if (!OnStatus)
        return;
    QString text = wrapNote_;
    if (counter_->Active()) {
        const std::optional<std::int64_t> count = counter_->Result();
        const QString counted = strings_.str("matches") + QLatin1Char(' ') +
                                (count ? QString::number(*count) : strings_.str("counting"));
        text = text.isEmpty() ? counted : text + QStringLiteral("; ") + counted;
    }
    OnStatus(text);
}
