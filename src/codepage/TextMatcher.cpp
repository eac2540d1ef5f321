#include "codepage/TextMatcher.h"

#include "codepage/CaseMap.h"
#include "codepage/Utf8Case.h"
#include "codepage/Utf8Chars.h"

#include <algorithm>

namespace {

// The length of the first character of what when every one of its
// characters is well formed; 0 when a byte of no sequence is among them.
std::size_t firstCharOfWellFormed(std::string_view what) {
    std::size_t first = 0;
    for (std::size_t i = 0; i < what.size();) {
        const utf8::Char c = utf8::charAt(what, i);
        if (c.cp >= utf8::StrayByteBase)
            return 0;
        if (i == 0)
            first = c.length;
        i += c.length;
    }
    return first;
}

} // namespace

TextMatcher::TextMatcher(TextEncoding encoding, std::string_view what, bool matchCase) : length_(what.size()) {
    if (encoding == TextEncoding::Utf8) {
        // Matching case, well-formed UTF-8 matches byte for byte: a match
        // starts at a byte that starts a character and ends with a whole
        // one, so it covers whole characters. The scan looks for the last
        // byte of the first character, which tells the letter.
        if (const std::size_t first = matchCase ? firstCharOfWellFormed(what) : 0) {
            bytes_.emplace(what, true, first - 1);
            return;
        }
        folded_.emplace(what, !matchCase);
        return;
    }
    bytes_.emplace(what, matchCase);
}

TMatch TextMatcher::find(SplitText text, std::size_t from, std::size_t end, const MatchAccept &accept) const {
    if (folded_)
        return folded_->find(text, from, end, accept);
    const std::size_t m = bytes_->size();
    const long long pos = bytes_->find(text, from, end, [&](std::size_t p) { return accept(p, m); });
    return pos < 0 ? TMatch{} : TMatch{pos, m};
}

TMatch FindMatch(TextEncoding encoding, SplitText text, std::string_view what, int start, int length,
                 unsigned options) {
    if (what.empty() || length <= 0)
        return {};
    const long long n = static_cast<long long>(text.size());
    const long long from = std::clamp<long long>(start, 0, n);
    const long long end = std::clamp<long long>(static_cast<long long>(start) + length, from, n);
    const TextMatcher matcher(encoding, what, options & stMatchCase);
    const bool wholeWord = options & stWholeWord;
    return matcher.find(text, static_cast<std::size_t>(from), static_cast<std::size_t>(end),
                        [&](std::size_t p, std::size_t m) {
                            return !wholeWord ||
                                   (!WordCharBefore(encoding, text, p) && !WordCharAt(encoding, text, p + m));
                        });
}

bool SelectionMatches(TextEncoding encoding, std::string_view selected, std::string_view findText, bool matchCase) {
    if (matchCase)
        return selected == findText;
    if (encoding == TextEncoding::Utf8)
        return utf8::equalFolded(selected, findText);
    if (selected.size() != findText.size())
        return false;
    for (std::size_t i = 0; i < selected.size(); ++i)
        if (casemap::toLower(static_cast<unsigned char>(selected[i])) !=
            casemap::toLower(static_cast<unsigned char>(findText[i])))
            return false;
    return true;
}
