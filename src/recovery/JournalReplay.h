#pragma once
// Rebuilding a document's text from its journal.

#include "recovery/JournalFormat.h"

#include <optional>
#include <string>
#include <string_view>

namespace journal {

// Whether a text (a file as the editor loads it) is the base the journal was
// written against. The text may be in two pieces (the editor's halves).
bool BaseMatches(const Header &header, SplitText text);
inline bool BaseMatches(const Header &header, std::string_view text) { return BaseMatches(header, SplitText(text)); }

struct Replayed {
    bool ok = false;
    std::string text;
    std::optional<LineBreak> style; // set when the text comes from a snapshot
};

// Whether the text can be rebuilt without the base (it holds a snapshot).
inline bool NeedsBase(const Reading &reading) { return !reading.snapshot; }

// The text: the edits applied in order to the last snapshot, or to base when
// there is none (the caller has checked it with BaseMatches). Fails when an
// edit lies outside the text or the text would grow past the editor's limit:
// the journal is not what it claims. One pass over the text at the end;
// each edit costs its own bytes plus a walk over a list of blocks, wherever
// it lands. The base may be in two pieces, read where they lie.
Replayed Replay(const Reading &reading, SplitText base);
inline Replayed Replay(const Reading &reading, std::string_view base) { return Replay(reading, SplitText(base)); }

} // namespace journal
