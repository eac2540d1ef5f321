#include "codepage/TextMatcher.h"

#include "codepage/CaseMap.h"
#include "codepage/Utf8Case.h"
#include "codepage/Utf8Chars.h"

#include <algorithm>

TextMatcher::TextMatcher(TextEncoding encoding, std::string_view what, bool matchCase) : length_(what.size()) {
    if (encoding == TextEncoding::Utf8) {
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
