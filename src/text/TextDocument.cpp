#include "text/TextDocument.h"

#include "text/ByteBuffer.h"
#include "text/LineBreaks.h"
#include "text/LineIndex.h"
#include "text/UndoHistory.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

struct TextDocument::Impl {
    ByteBuffer buffer;
    LineIndex lines;
    UndoHistory history;
    BreakCounts breaks; // of the whole text
    LineBreak style = LineBreak::CrLf;
    bool modified = false;
    TextEncoding encoding = TextEncoding::Windows1251;
    // The encoding the whole text under way is in (replaceAllIn), else the
    // document's.
    std::optional<TextEncoding> nextEncoding;
    std::vector<int32_t> scratch; // line starts of an edit's new bytes

    struct ListenerEntry {
        int id;
        Listener fn;
    };
    std::vector<ListenerEntry> listeners;
    struct BeforeEntry {
        int id;
        BeforeChange fn;
    };
    std::vector<BeforeEntry> beforeListeners;
    int nextListenerId = 1;
    int notifying = 0;
    int checkDepth = 0; // calls under way that check on return (the checked build)

    int length() const { return static_cast<int>(buffer.size()); }
    SplitText split() const {
        const auto [first, second] = buffer.halves();
        return {first, second};
    }
    // An edit asked for while listeners hear of another would change the
    // text under them: refused.
    bool refuseEdit() const {
        assert(notifying == 0 && "the document was edited from inside a change notification");
        return notifying != 0;
    }
    // What the history may hold: the larger of its floor and twice the text.
    size_t historyFloor = size_t(256) << 20;
    size_t historyBudget(size_t textLength) const { return std::max(historyFloor, 2 * textLength); }
    size_t historyBudget() const { return historyBudget(buffer.size()); }
    // After an edit, undo or redo: the flag says whether the text is the
    // saved one.
    void settleModified() { modified = !history.atSavePoint(); }

    void notify(const TextChange &change);
    // Tells the before-change listeners; allocates nothing.
    void notifyBefore(int pos, int removed) noexcept;
    // Takes the memory an apply() of up to `grows` more bytes than it
    // removes, whose inserted bytes hold up to `breaks` line breaks, needs:
    // room in the buffer, the line index and the scratch list. Throws
    // std::bad_alloc, changing nothing.
    void reserveApply(long long grows, size_t breaks);
    // The same for undoing or redoing the next step.
    void reserveStep(bool undoing);
    // Replaces [pos, pos + removed) with bytes as they are, with no undo
    // record, and notifies. Allocates nothing when reserveApply() was told
    // of it; the notification may.
    void apply(int pos, int removed, std::string_view bytes);
    // Takes a whole text over, with its starts and breaks.
    TextChange install(std::string bytes, TextLines lines);
    // Replaces the whole text as one undo step, the old one kept whole,
    // with the new text's lines; none: the new text breaks its lines where
    // the old one did, so the line starts and break counts carry over.
    void replaceWhole(std::string bytes, LineBreak newStyle, int selAnchor, int selPosition,
                      std::optional<TextLines> lines);
    // Replace All's whole text: its breaks converted to the style when the
    // text holds one style only and they are of another, then installed.
    void replaceAll(std::string bytes, TextLines lines, int selAnchor, int selPosition);
    void swapWhole(WholeText &whole, int oldLength, int newLength);
};

namespace {

[[noreturn]] void tooLong() { throw std::length_error("text longer than the editor holds"); }

// The checked build (QUILLERY_CHECKED): every call that changes the document
// ends with a check() of all its invariants, also when it leaves by an
// exception (a refused edit must change nothing), and a failed check stops
// the program there, naming the call. The model checks itself, rather than
// each test installing a listener, because it is the one place every edit
// passes through, whichever of the view, the commands or a window test
// made it, and a check at the end of the call also sees what no notice
// tells of: the undo history, a refused edit, the selection-free calls
// (setModified, clearUndo). Only the outermost call checks (adopt calls
// clearUndo), and never while listeners hear of a change. check() is one
// pass over the text with no allocation, so a test of a large text pays a
// memory read per edit, and the tests that fail allocations on purpose see
// the same allocations as in the release build.
class CheckOnReturn {
public:
#ifdef QUILLERY_CHECKED
    CheckOnReturn(const TextDocument &doc, int &depth, const char *call) : doc_(doc), depth_(depth), call_(call) {
        ++depth_;
    }
    ~CheckOnReturn() {
        if (--depth_ == 0 && !doc_.check()) {
            std::fprintf(stderr, "TextDocument::%s left the document's invariants broken\n", call_);
            std::abort();
        }
    }

private:
    const TextDocument &doc_;
    int &depth_;
    const char *call_;
#else
    CheckOnReturn(const TextDocument &, int &, const char *) {}
#endif
};

#define QUILLERY_CHECK_ON_RETURN() const CheckOnReturn checkOnReturn(*this, d->checkDepth, __func__)

} // namespace

void TextDocument::Impl::notify(const TextChange &change) {
    struct Round {
        Impl &d;
        explicit Round(Impl &impl) : d(impl) { ++d.notifying; }
        ~Round() {
            if (--d.notifying == 0) {
                std::erase_if(d.listeners, [](const ListenerEntry &e) { return !e.fn; });
                std::erase_if(d.beforeListeners, [](const BeforeEntry &e) { return !e.fn; });
            }
        }
    } round(*this);
    // A listener may add or remove listeners: go by index, and let removal
    // during the round only blank the entry. The change has happened: every
    // listener hears of it, also after one that failed (out of memory, say),
    // so none is left out of step with the text; the first failure goes on
    // up once all have heard.
    std::exception_ptr failure;
    for (size_t i = 0; i < listeners.size(); ++i) {
        if (!listeners[i].fn)
            continue;
        try {
            listeners[i].fn(change);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

void TextDocument::Impl::notifyBefore(int pos, int removed) noexcept {
    ++notifying;
    // By index: a listener may add others.
    for (size_t i = 0; i < beforeListeners.size(); ++i) {
        if (!beforeListeners[i].fn)
            continue;
        try {
            beforeListeners[i].fn(pos, removed);
        } catch (...) {
            // Nothing may stop the change now; the listener misses it.
        }
    }
    --notifying;
}

void TextDocument::Impl::reserveApply(long long grows, size_t breaks) {
    // A start is found after each break of the new bytes, and at most one
    // more on either side of them, where a CR LF forms or parts (a CR
    // ending them and an LF after them is counted once already).
    const size_t starts = breaks + 2;
    if (grows > 0)
        buffer.reserve(static_cast<size_t>(grows));
    lines.reserve(static_cast<int>(std::min<size_t>(starts, size_t(MaxLength))));
    scratch.reserve(starts);
}

void TextDocument::Impl::reserveStep(bool undoing) {
    // The records apply one after the other: the buffer must hold the
    // largest growth along the way, the lines every start put back.
    const size_t n = undoing ? history.undoStepLength() : history.redoStepLength();
    long long growth = 0, most = 0;
    size_t allBreaks = 0, mostBreaks = 0;
    for (size_t k = 0; k < n; ++k) {
        const UndoHistory::Edit e = undoing ? history.peekUndo(k) : history.peekRedo(k);
        if (e.whole)
            continue; // swapped, nothing allocated
        const std::string_view gone = undoing ? e.inserted : e.removed;
        const std::string_view back = undoing ? e.removed : e.inserted;
        growth += static_cast<long long>(back.size()) - static_cast<long long>(gone.size());
        most = std::max(most, growth);
        const size_t breaks = countBreaks(back);
        allBreaks += breaks + 2;
        mostBreaks = std::max(mostBreaks, breaks);
    }
    reserveApply(most, mostBreaks);
    lines.reserve(static_cast<int>(std::min<size_t>(allBreaks, size_t(MaxLength))));
}

void TextDocument::Impl::apply(int pos, int removed, std::string_view bytes) {
    // Whether a position is a line start depends on the byte before it and,
    // for a CR, the byte after. So the starts in [pos, pos + removed] of the
    // old text give way to those in [pos, pos + inserted] of the new one
    // (position 0 always starts a line); the breaks counted are those ending
    // one byte further on each side, where a CR LF may form or part.
    notifyBefore(pos, removed);
    const int inserted = static_cast<int>(bytes.size());
    const int lo = std::max(pos, 1);
    int first = lines.lineOf(lo - 1) + 1;       // first line starting at lo or later
    const int last = lines.lineOf(pos + removed); // last line starting at pos + removed or before
    BreakCounts gone;
    scanBreaks(split(), static_cast<size_t>(lo - 1), static_cast<size_t>(pos + removed + 1), gone, nullptr);

    buffer.erase(static_cast<size_t>(pos), static_cast<size_t>(removed));
    buffer.insert(static_cast<size_t>(pos), bytes);

    BreakCounts added;
    scratch.clear();
    scanBreaks(split(), static_cast<size_t>(lo - 1), static_cast<size_t>(pos + inserted + 1), added, &scratch);
    if (!scratch.empty() && scratch.back() > pos + inserted)
        scratch.pop_back();
    breaks -= gone;
    breaks += added;

    int count = last - first + 1;
    size_t from = 0;
    if (count > 0 && !scratch.empty() && lines.start(first) == pos && scratch.front() == pos) {
        // The line at pos starts there still, after the same break.
        ++first;
        --count;
        from = 1;
    }
    lines.remove(first, count);
    lines.shiftAfter(first - 1, inserted - removed);
    const int newLines = static_cast<int>(scratch.size() - from);
    lines.insert(first, scratch.data() + from, newLines);
    notify(TextChange{pos, removed, inserted, first - 1, count, newLines});
}

TextChange TextDocument::Impl::install(std::string bytes, TextLines newLines) {
    TextChange change;
    change.removed = length();
    change.linesRemoved = lines.count() - 1;
    change.inserted = static_cast<int>(bytes.size());
    change.linesAdded = static_cast<int>(newLines.starts.size()) - 1;
    buffer.adopt(std::move(bytes));
    lines.assign(std::move(newLines.starts));
    breaks = newLines.counts;
    return change;
}

void TextDocument::Impl::replaceWhole(std::string bytes, LineBreak newStyle, int selAnchor, int selPosition,
                                     std::optional<TextLines> newLines) {
    // What the step needs is taken first: the new line starts (found by the
    // caller), the record of the old text (a copy of the starts when they
    // carry over) and the history's slot for it. Past that point nothing
    // allocates, so a replacement without the memory for it changes nothing.
    const bool sameLines = !newLines;
    auto old = std::make_unique<WholeText>();
    if (sameLines)
        old->lines = lines;
    history.reserveWhole();

    const int oldLength = length();
    const int oldLines = lines.count();
    notifyBefore(0, oldLength);
    // The old text and its line starts go to the history as they stand.
    old->text = buffer.release();
    if (!sameLines)
        std::swap(old->lines, lines); // the fresh starts are installed below
    old->breaks = breaks;
    old->style = style;
    old->encoding = encoding;
    history.recordWhole(std::move(old), oldLength, static_cast<int>(bytes.size()), selAnchor, selPosition);
    history.trimTo(historyBudget(bytes.size()));
    style = newStyle;
    encoding = nextEncoding.value_or(encoding);
    nextEncoding.reset();
    settleModified();
    TextChange change;
    if (sameLines) {
        change.inserted = static_cast<int>(bytes.size());
        change.linesAdded = lines.count() - 1;
        buffer.adopt(std::move(bytes));
    } else {
        change = install(std::move(bytes), std::move(*newLines));
    }
    change.removed = oldLength;
    change.linesRemoved = oldLines - 1;
    notify(change);
}

void TextDocument::Impl::swapWhole(WholeText &whole, int oldLength, int newLength) {
    notifyBefore(0, length());
    TextChange change;
    change.removed = oldLength;
    change.linesRemoved = lines.count() - 1;
    std::string current = buffer.release();
    buffer.adopt(std::move(whole.text));
    whole.text = std::move(current);
    std::swap(lines, whole.lines);
    std::swap(breaks, whole.breaks);
    std::swap(style, whole.style);
    std::swap(encoding, whole.encoding);
    change.inserted = newLength;
    change.linesAdded = lines.count() - 1;
    notify(change);
}

TextDocument::TextDocument() : d(std::make_unique<Impl>()) {}
TextDocument::~TextDocument() = default;

// ---- reading ----

int TextDocument::length() const { return d->length(); }

int TextDocument::byteAt(int pos) const {
    if (pos < 0 || pos >= d->length())
        return -1;
    return d->buffer.at(static_cast<size_t>(pos));
}

namespace {

// [pos, pos + len) cut to [0, length): the first byte and the count.
std::pair<size_t, size_t> clampRange(int pos, int len, int length) {
    const long long begin = std::clamp<long long>(pos, 0, length);
    const long long end = std::clamp<long long>(static_cast<long long>(pos) + std::max(len, 0), begin, length);
    return {static_cast<size_t>(begin), static_cast<size_t>(end - begin)};
}

} // namespace

std::string TextDocument::text(int pos, int len) const {
    const auto [from, count] = clampRange(pos, len, d->length());
    return d->buffer.copy(from, count);
}

int TextDocument::copyTo(int pos, int len, char *out) const {
    const auto [from, count] = clampRange(pos, len, d->length());
    d->buffer.copyTo(from, count, out);
    return static_cast<int>(count);
}

std::string_view TextDocument::contiguous() {
    QUILLERY_CHECK_ON_RETURN();
    return d->buffer.contiguous();
}

SplitText TextDocument::halves() const {
    const auto [first, second] = d->buffer.halves();
    return {first, second};
}

// ---- lines ----

int TextDocument::lineCount() const { return d->lines.count(); }

int TextDocument::lineStart(int line) const {
    if (line < 0 || line >= d->lines.count())
        return -1;
    return d->lines.start(line);
}

int TextDocument::lineLength(int line) const {
    const int count = d->lines.count();
    if (line < 0 || line >= count)
        return 0;
    const int start = d->lines.start(line);
    if (line + 1 == count)
        return d->length() - start;
    const int next = d->lines.start(line + 1);
    const bool crlf = d->buffer.at(static_cast<size_t>(next - 1)) == '\n' && next - 2 >= start &&
                      d->buffer.at(static_cast<size_t>(next - 2)) == '\r';
    return next - (crlf ? 2 : 1) - start;
}

int TextDocument::lineOf(int pos) const { return d->lines.lineOf(std::clamp(pos, 0, d->length())); }

LineBreak TextDocument::lineBreak() const { return d->style; }

bool TextDocument::mixedLineBreaks() const { return d->breaks.mixed(); }

void TextDocument::setLineBreak(LineBreak style) {
    QUILLERY_CHECK_ON_RETURN();
    if (d->refuseEdit())
        return;
    if (allOfStyle(d->breaks, style)) {
        d->style = style;
        return;
    }
    // The history's bytes and positions belong to the old breaks.
    std::string bytes = ::convertLineBreaks(d->split(), style);
    if (bytes.size() > static_cast<size_t>(MaxLength))
        tooLong();
    TextLines lines = scanLines(bytes);
    d->style = style;
    d->history.clear();
    if (!d->modified)
        d->history.markSaved();
    d->notifyBefore(0, d->length());
    d->notify(d->install(std::move(bytes), std::move(lines)));
}

bool TextDocument::convertLineBreaks(LineBreak style, int selAnchor, int selPosition) {
    QUILLERY_CHECK_ON_RETURN();
    if (d->refuseEdit())
        return false;
    if (allOfStyle(d->breaks, style)) {
        d->style = style;
        return false;
    }
    std::string bytes = ::convertLineBreaks(d->split(), style);
    if (bytes.size() > static_cast<size_t>(MaxLength))
        tooLong();
    std::string storage = storageFor(bytes);
    TextLines lines = scanLines(storage);
    d->replaceWhole(std::move(storage), style, selAnchor, selPosition, std::move(lines));
    return true;
}

int TextDocument::clampPosition(int pos) const {
    pos = std::clamp(pos, 0, d->length());
    if (pos > 0 && pos < d->length() && d->buffer.at(pos - 1) == '\r' && d->buffer.at(pos) == '\n')
        --pos;
    return pos;
}

// ---- editing ----

int TextDocument::replace(int pos, int removeLength, std::string_view bytes, EditKind kind, int selAnchor,
                          int selPosition) {
    QUILLERY_CHECK_ON_RETURN();
    if (d->refuseEdit())
        return 0;
    const int length = d->length();
    pos = clampPosition(pos);
    const long long wantedEnd = static_cast<long long>(pos) + std::max(removeLength, 0);
    const int end = std::max(pos, clampPosition(static_cast<int>(std::min<long long>(wantedEnd, length))));
    const int removed = end - pos;

    std::string converted;
    if (!bytes.empty() && d->buffer.holds(bytes.data())) {
        // The buffer moves its bytes while it edits: take a copy first.
        converted.assign(bytes);
        bytes = converted;
    }
    if (hasForeignBreaks(bytes, d->style)) {
        converted = ::convertLineBreaks(bytes, d->style);
        bytes = converted;
    }
    // Beyond the limit the text is cut, never a CR LF in two.
    const size_t room = static_cast<size_t>(MaxLength - (length - removed));
    if (bytes.size() > room) {
        size_t cut = room;
        if (cut > 0 && bytes[cut - 1] == '\r' && bytes[cut] == '\n')
            --cut;
        bytes = bytes.substr(0, cut);
    }
    if (removed == 0 && bytes.empty())
        return 0;

    const bool removedBreak = removed && d->lines.lineOf(end) != d->lines.lineOf(pos);
    const size_t breaks = countBreaks(bytes);
    const bool insertedBreak = breaks > 0;
    // The memory the edit needs, taken before anything changes: an edit
    // that cannot have it is refused whole (std::bad_alloc), the text, its
    // lines and its history as they were.
    d->history.reserve(static_cast<size_t>(removed) + bytes.size());
    d->reserveApply(static_cast<long long>(bytes.size()) - removed, breaks);
    d->history.record(d->buffer, pos, removed, bytes, kind, selAnchor, selPosition, removedBreak,
                      insertedBreak);
    if (removed + bytes.size() >= (size_t(1) << 20))
        d->history.trimTo(d->historyBudget(static_cast<size_t>(length - removed) + bytes.size()));
    d->settleModified();
    d->apply(pos, removed, bytes);
    return static_cast<int>(bytes.size());
}

std::string TextDocument::storageFor(std::string_view bytes) { return ByteBuffer::storageFor(bytes); }

std::string TextDocument::storageWithRoomFor(size_t bytes) { return ByteBuffer::storageWithRoomFor(bytes); }

namespace {

// Whether a byte table leaves every line break as it is: CR and LF map to
// themselves and nothing else maps to either.
bool keepsLineBreaks(const TextDocument::ByteTable &table) {
    for (int b = 0; b < 256; ++b) {
        const bool isBreak = b == '\r' || b == '\n';
        if (isBreak ? table[b] != b : (table[b] == '\r' || table[b] == '\n'))
            return false;
    }
    return true;
}

} // namespace

void TextDocument::mapBytes(const ByteTable &table, int selAnchor, int selPosition, const Progress &progress) {
    rewrite(
        [&](SplitText text, std::string &out) {
            const size_t n = text.size();
            out.resize(n);
            auto *to = reinterpret_cast<unsigned char *>(out.data());
            // In stretches, so that progress can be told between them.
            constexpr size_t Stretch = size_t(4) << 20;
            size_t done = 0;
            for (const std::string_view piece : {text.first, text.second}) {
                const auto *from = reinterpret_cast<const unsigned char *>(piece.data());
                for (size_t at = 0; at < piece.size(); at += Stretch) {
                    const size_t end = std::min(piece.size(), at + Stretch);
                    for (size_t i = at; i < end; ++i)
                        to[i] = table[from[i]];
                    done += end - at;
                    if (progress)
                        progress(static_cast<int64_t>(done), static_cast<int64_t>(n));
                }
                to += piece.size();
            }
            return keepsLineBreaks(table);
        },
        selAnchor, selPosition);
}

void TextDocument::rewrite(const Rewrite &write, int selAnchor, int selPosition) {
    QUILLERY_CHECK_ON_RETURN();
    if (d->refuseEdit())
        return;
    const SplitText text = d->split();
    const size_t n = text.size();
    if (n == 0)
        return;
    // The history makes room for the text it is about to keep before the
    // new one is allocated, so the two never stand beside a full history.
    d->history.trimTo(d->historyBudget(), n);
    std::string out = storageWithRoomFor(n);
    const bool sameBreaks = write(text, out);
    if (out.size() > static_cast<size_t>(MaxLength))
        tooLong();
    if (sameBreaks && out.size() == n) {
        d->replaceWhole(std::move(out), d->style, selAnchor, selPosition, std::nullopt);
    } else {
        TextLines lines = scanLines(out);
        d->replaceAll(std::move(out), std::move(lines), selAnchor, selPosition);
    }
}

void TextDocument::Impl::replaceAll(std::string bytes, TextLines newLines, int selAnchor, int selPosition) {
    // The lines found tell whether any break is of another style: no pass
    // of its own for that.
    if (!breaks.mixed() && !allOfStyle(newLines.counts, style)) {
        bytes = storageFor(::convertLineBreaks(bytes, style));
        if (bytes.size() > static_cast<size_t>(MaxLength))
            tooLong();
        newLines = scanLines(bytes);
    }
    replaceWhole(std::move(bytes), style, selAnchor, selPosition, std::move(newLines));
}

void TextDocument::replaceAllIn(TextEncoding encoding, std::string bytes, int selAnchor, int selPosition) {
    QUILLERY_CHECK_ON_RETURN();
    if (d->refuseEdit())
        return;
    if (bytes.size() > static_cast<size_t>(MaxLength))
        tooLong();
    TextLines lines = scanLines(bytes);
    d->nextEncoding = encoding;
    try {
        d->replaceAll(std::move(bytes), std::move(lines), selAnchor, selPosition);
    } catch (...) {
        d->nextEncoding.reset();
        throw;
    }
    d->nextEncoding.reset();
}

void TextDocument::replaceAll(std::string bytes, int selAnchor, int selPosition) {
    QUILLERY_CHECK_ON_RETURN();
    if (d->refuseEdit())
        return;
    if (bytes.size() > static_cast<size_t>(MaxLength)) {
        // Only a conversion of its breaks could bring it within the limit.
        if (!d->breaks.mixed() && hasForeignBreaks(bytes, d->style))
            bytes = storageFor(::convertLineBreaks(bytes, d->style));
        if (bytes.size() > static_cast<size_t>(MaxLength))
            tooLong();
    }
    TextLines lines = scanLines(bytes);
    d->replaceAll(std::move(bytes), std::move(lines), selAnchor, selPosition);
}

void TextDocument::replaceAll(std::string bytes, TextLines lines, int selAnchor, int selPosition) {
    QUILLERY_CHECK_ON_RETURN();
    if (d->refuseEdit())
        return;
    if (bytes.size() > static_cast<size_t>(MaxLength))
        tooLong();
    assert(lines.starts == scanLines(bytes).starts && lines.counts == scanLines(bytes).counts);
    d->replaceAll(std::move(bytes), std::move(lines), selAnchor, selPosition);
}

void TextDocument::beginUndoGroup() {
    QUILLERY_CHECK_ON_RETURN();
    d->history.beginGroup();
}

void TextDocument::endUndoGroup() {
    QUILLERY_CHECK_ON_RETURN();
    d->history.endGroup();
}

// ---- undo ----

bool TextDocument::canUndo() const { return d->history.canUndo(); }
bool TextDocument::canRedo() const { return d->history.canRedo(); }

UndoResult TextDocument::undo() {
    QUILLERY_CHECK_ON_RETURN();
    UndoResult result;
    if (d->refuseEdit())
        return result;
    d->reserveStep(true);
    while (d->history.canUndo()) {
        const UndoHistory::Edit e = d->history.takeUndo();
        d->settleModified();
        if (e.whole) {
            d->swapWhole(*e.whole, d->length(), static_cast<int>(e.whole->text.size()));
        } else {
            d->apply(e.position, static_cast<int>(e.inserted.size()), e.removed);
        }
        if (e.startsStep) {
            // The edit that opened the step gives the selection back.
            const int after = e.whole ? 0 : e.position + static_cast<int>(e.removed.size());
            result = {true, e.selAnchor >= 0 ? e.selAnchor : after, e.selPosition >= 0 ? e.selPosition : after};
            break;
        }
        result.done = true;
    }
    result.anchor = clampPosition(result.anchor);
    result.position = clampPosition(result.position);
    return result;
}

UndoResult TextDocument::redo() {
    QUILLERY_CHECK_ON_RETURN();
    UndoResult result;
    if (d->refuseEdit())
        return result;
    d->reserveStep(false);
    do {
        if (!d->history.canRedo())
            break;
        const UndoHistory::Edit e = d->history.takeRedo();
        d->settleModified();
        if (e.whole) {
            d->swapWhole(*e.whole, d->length(), static_cast<int>(e.whole->text.size()));
            // The caret goes after the text put back, as after any redone edit.
            result = {true, d->length(), d->length()};
        } else {
            d->apply(e.position, static_cast<int>(e.removed.size()), e.inserted);
            const int after = e.position + static_cast<int>(e.inserted.size());
            result = {true, after, after};
        }
    } while (!d->history.redoStartsStep());
    return result;
}

void TextDocument::clearUndo() {
    QUILLERY_CHECK_ON_RETURN();
    d->history.clear();
    if (!d->modified)
        d->history.markSaved();
}

void TextDocument::breakUndoMerge() {
    QUILLERY_CHECK_ON_RETURN();
    d->history.breakMerge();
}

void TextDocument::setHistoryFloor(size_t bytes) {
    QUILLERY_CHECK_ON_RETURN();
    d->historyFloor = bytes;
    d->history.trimTo(d->historyBudget());
}

size_t TextDocument::historyBytes() const { return d->history.heldBytes(); }

// ---- state ----

bool TextDocument::modified() const { return d->modified; }

TextEncoding TextDocument::encoding() const { return d->encoding; }

void TextDocument::setEncoding(TextEncoding encoding) { d->encoding = encoding; }

void TextDocument::setModified(bool on) {
    QUILLERY_CHECK_ON_RETURN();
    d->modified = on;
    if (on)
        d->history.forgetSaved();
    else
        d->history.markSaved();
}

// ---- whole text without undo ----

void TextDocument::adopt(std::string bytes) {
    if (d->refuseEdit())
        return;
    if (bytes.size() > static_cast<size_t>(MaxLength))
        tooLong();
    TextLines lines = scanLines(bytes);
    adopt(std::move(bytes), std::move(lines));
}

void TextDocument::adopt(std::string bytes, TextLines lines) {
    QUILLERY_CHECK_ON_RETURN();
    if (d->refuseEdit())
        return;
    if (bytes.size() > static_cast<size_t>(MaxLength))
        tooLong();
    d->style = detectLineBreak(bytes);
    clearUndo();
    d->notifyBefore(0, d->length());
    d->notify(d->install(std::move(bytes), std::move(lines)));
}

void TextDocument::clear() {
    QUILLERY_CHECK_ON_RETURN();
    if (d->refuseEdit())
        return;
    clearUndo();
    d->notifyBefore(0, d->length());
    d->notify(d->install(std::string(), TextLines{{0}, {}}));
}

bool TextDocument::check() const {
    // Allocates nothing: the checked build runs it after every edit, also
    // in the tests that count or fail the allocations an edit makes.
    return d->buffer.check() && d->lines.check() && d->history.check(d->length()) &&
           linesMatchText(d->split(), d->lines, d->breaks);
}

#ifdef QUILLERY_CHECKED
void TextDocument::shiftLineStartsForTest(int line, int delta) { d->lines.shiftAfter(line, delta); }
#endif

// ---- notifications ----

int TextDocument::addListener(Listener listener) {
    const int id = d->nextListenerId++;
    d->listeners.push_back({id, std::move(listener)});
    return id;
}

int TextDocument::addBeforeChangeListener(BeforeChange listener) {
    const int id = d->nextListenerId++;
    d->beforeListeners.push_back({id, std::move(listener)});
    return id;
}

void TextDocument::removeListener(int id) {
    for (auto &entry : d->listeners) {
        if (entry.id == id)
            entry.fn = nullptr;
    }
    for (auto &entry : d->beforeListeners) {
        if (entry.id == id)
            entry.fn = nullptr;
    }
    if (d->notifying == 0) {
        std::erase_if(d->listeners, [](const Impl::ListenerEntry &e) { return !e.fn; });
        std::erase_if(d->beforeListeners, [](const Impl::BeforeEntry &e) { return !e.fn; });
    }
}
