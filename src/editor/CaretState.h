#pragma once
// The caret and the selection of a view. Nothing else writes them: a move
// goes through place(), which clamps it into the text and ends the merging
// of the current undo step unless the move ends an edit of the view's own;
// while such an edit runs, the positions follow the text silently and the
// edit places the caret once it is done.

#include <QtGlobal>

#include <algorithm>
#include <optional>

class TextDocument;

class CaretState {
public:
    explicit CaretState(TextDocument &doc) : doc_(doc) {}

    int anchor() const { return anchor_; }
    int pos() const { return pos_; } // the caret
    int from() const { return std::min(anchor_, pos_); }
    int to() const { return std::max(anchor_, pos_); }
    bool hasSelection() const { return anchor_ != pos_; }

    // The x that moves up and down keep (negative: none yet).
    qreal goalX() const { return goalX_; }
    void setGoalX(qreal x) { goalX_ = x; }
    void forgetGoalX() { goalX_ = -1; }

    // Where the caret and the selection were before a move.
    struct Moved {
        int anchor;
        int pos;
        bool wasSelection() const { return anchor != pos; }
    };
    // Moves both (clamped into the text); afterOwnEdit: the move that ends
    // an edit of the view's own, whose undo step may go on merging. Empty
    // when nothing moved.
    std::optional<Moved> place(int newAnchor, int newPos, bool afterOwnEdit);

    // An edit of the view's own, from begin to end: the positions follow
    // the document's change notification silently (follow() says so), and
    // end puts them back where they were, for the place() that ends it.
    void beginOwnEdit();
    void endOwnEdit();
    // Keeps the positions on the text after an edit while an own edit
    // runs; false otherwise (the caller places them).
    bool follow(int newAnchor, int newPos);

private:
    TextDocument &doc_;
    int anchor_ = 0;
    int pos_ = 0;
    qreal goalX_ = -1;
    bool ownEdit_ = false;
    Moved beforeEdit_{0, 0};
};
