/*
 * Keeps caret and anchor inside the text, and around an own edit saves and restores them so that
 * the closing place() reports the move from where it began.
 */
#include "editor/CaretState.h"

#include "text/TextDocument.h"

std::optional<CaretState::Moved> CaretState::place(int newAnchor, int newPos, bool afterOwnEdit) {
    newAnchor = doc_.clampPosition(newAnchor);
    newPos = doc_.clampPosition(newPos);
    // Precedes the early return, so even a move to the same spot ends merging.
    if (!afterOwnEdit)
        doc_.breakUndoMerge();
    if (newAnchor == anchor_ && newPos == pos_)
        return std::nullopt;
    const Moved was{anchor_, pos_};
    anchor_ = newAnchor;
    pos_ = newPos;
    return was;
}

void CaretState::beginOwnEdit() {
    beforeEdit_ = {anchor_, pos_};
    ownEdit_ = true;
}

void CaretState::endOwnEdit() {
    ownEdit_ = false;
    // Not clamped: after a deletion these may lie past the end until place() runs.
    anchor_ = beforeEdit_.anchor;
    pos_ = beforeEdit_.pos;
}

bool CaretState::follow(int newAnchor, int newPos) {
    if (!ownEdit_)
        return false;
    anchor_ = doc_.clampPosition(newAnchor);
    pos_ = doc_.clampPosition(newPos);
    return true;
}
