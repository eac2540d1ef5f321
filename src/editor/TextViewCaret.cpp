// The caret and the selection: every move goes through place(), every edit
// of the view's own through replaceRange(), and every change of the text
// reaches the view's parts through onDocumentChange().
#include "editor/TextViewAccessible.h"
#include "editor/TextViewPrivate.h"

#include <QApplication>

#include <algorithm>
#include <new>

bool TextView::Impl::selectionShown() const {
    return caret.hasSelection() && !(display.hideSelection && !q->hasFocus());
}

void TextView::Impl::place(int newAnchor, int newPos, bool afterOwnEdit) {
    const std::optional<CaretState::Moved> was = caret.place(newAnchor, newPos, afterOwnEdit);
    if (!was)
        return;
    restartBlink();
    if (was->wasSelection() || caret.hasSelection()) {
        q->viewport()->update();
    } else {
        // A caret move: only the rows it leaves and enters.
        updateRows(was->pos, false);
        updateRows(caret.pos(), false);
        if (display.highlightCurrentLine)
            updateCurrentLines(was->pos, caret.pos());
    }
    TextViewAccessible::announceSelection(q, caret.anchor(), caret.pos(), was->wasSelection());
    if (q->onSelectionChanged)
        q->onSelectionChanged();
}

void TextView::Impl::setSelection(int newAnchor, int newPos, bool keepGoal) {
    if (!keepGoal)
        caret.forgetGoalX();
    place(newAnchor, newPos, false);
}

void TextView::Impl::moveTo(int newPos, bool keepAnchor, bool keepGoal) {
    setSelection(keepAnchor ? caret.anchor() : newPos, newPos, keepGoal);
    ensureVisible(caret.pos());
}

std::string TextView::Impl::selectedBytes() const { return doc.text(caret.from(), caret.to() - caret.from()); }

void TextView::Impl::replaceRange(int from, int to, std::string_view bytes, EditKind kind) {
    if (from == to && bytes.empty())
        return;
    // The undo step keeps the selection as it was before the edit. The
    // move is told once, from where it was to after the new text.
    struct OwnEdit {
        CaretState &caret;
        explicit OwnEdit(CaretState &c) : caret(c) { caret.beginOwnEdit(); }
        ~OwnEdit() { caret.endOwnEdit(); }
    };
    int inserted = 0;
    {
        const OwnEdit edit(caret);
        inserted = doc.replace(from, to - from, bytes, kind, caret.anchor(), caret.pos());
    }
    caret.forgetGoalX();
    place(from + inserted, from + inserted, true);
    restartBlink();
    ensureVisible(caret.pos());
}

void TextView::Impl::replaceSelection(std::string_view bytes, EditKind kind) {
    replaceRange(caret.from(), caret.to(), bytes, kind);
}

void TextView::Impl::onDocumentChange(const TextChange &c) {
    // What the rows show. The text has changed whatever memory is left:
    // the view follows it, and what it keeps of the rows and layouts is
    // only a cache, dropped whole when it cannot be brought up to date.
    try {
        wrap.onChange(c);
        cache.onChange(c);
    } catch (const std::bad_alloc &) {
        wrap.clear();
        cache.clear();
    }
    decorations.invalidate();
    try {
        TextViewAccessible::announceChange(q, c);
    } catch (const std::bad_alloc &) {
        // An assistive tool misses this change; it reads the text again.
    }

    // Where the view is scrolled to.
    const bool everything = c.position == 0 && doc.length() == c.inserted;
    const Row oldTop = scroll.top;
    keepTopThrough(c, everything);
    rowsChanged();
    // An edit inside one line repaints from that line's row (to the bottom
    // when rows may flow on), not the whole view.
    if (!everything && c.linesAdded == 0 && c.linesRemoved == 0 && scroll.top == oldTop)
        updateRows(c.position, wrap.wrapping());
    else
        q->viewport()->update();
    scheduleIdle();

    // The caret and the selection stay on the text they were on. An edit is
    // no move of the user's: the undo step it belongs to goes on.
    const int delta = c.inserted - c.removed;
    auto moved = [&](int p) {
        if (p <= c.position)
            return p;
        if (p >= c.position + c.removed)
            return p + delta;
        return c.position;
    };
    const int newAnchor = moved(caret.anchor()), newPos = moved(caret.pos());
    if (!caret.follow(newAnchor, newPos)) // an own edit places the caret itself
        place(newAnchor, newPos, true);
}

void TextView::Impl::restartBlink() {
    blink.on = true;
    const int flash = QApplication::cursorFlashTime();
    if (flash > 0 && q->hasFocus())
        blink.timer.start(flash / 2, q);
    else
        blink.timer.stop();
}
