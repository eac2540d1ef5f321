#pragma once
// Forward search in a document's encoding: the one matcher behind the
// editor's FindText, Find next, Replace and Replace All. Windows-1251 goes
// through the byte matcher (ByteSearch.h) as it always has; UTF-8 through
// the character matcher (Utf8Search.h), folding case unless match case is
// on, so every match falls on character boundaries. Whole word asks the encoding's word characters
// (Utf8Chars.h), so a word of any script counts.

#include "codepage/ByteSearch.h"
#include "codepage/TextEncoding.h"
#include "codepage/Utf8Search.h"

#include <optional>
#include <string_view>

class TextMatcher {
public:
    TextMatcher(TextEncoding encoding, std::string_view what, bool matchCase);

    bool empty() const { return length_ == 0; }

    // The first accepted match starting at or after `from` (a character
    // boundary) and ending at or before `end`; overlapping ones are offered.
    TMatch find(SplitText text, std::size_t from, std::size_t end, const MatchAccept &accept) const;

private:
    std::size_t length_;
    std::optional<ByteMatcher> bytes_;
    std::optional<Utf8FoldedMatcher> folded_;
};

// The first match of `what` lying wholly inside [start, start + length) of
// the text, with the options stMatchCase and stWholeWord; whole word looks
// past the range's ends. An empty `what` never matches. Linear in the range
// plus `what`.
TMatch FindMatch(TextEncoding encoding, SplitText text, std::string_view what, int start, int length,
                 unsigned options);

// True when the selection equals the find text: byte for byte with match
// case, otherwise after case folding (Windows-1251: lower-casing).
bool SelectionMatches(TextEncoding encoding, std::string_view selected, std::string_view findText, bool matchCase);
