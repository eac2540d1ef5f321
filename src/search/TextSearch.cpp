#include "search/TextSearch.h"

#include "platform/CaseMap.h"
#include "platform/FindOptions.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

using ByteMap = std::array<unsigned char, 256>;

// Lookup arrays derived once from the case table, so folding a byte in the
// inner loop is one load rather than a call per byte.
const ByteMap &identityMap() {
    static const ByteMap map = [] {
        ByteMap m{};
        for (int b = 0; b < 256; ++b)
            m[b] = static_cast<unsigned char>(b);
        return m;
    }();
    return map;
}

const ByteMap &lowerMap() {
    static const ByteMap map = [] {
        ByteMap m{};
        for (int b = 0; b < 256; ++b)
            m[b] = casemap::toLower(static_cast<unsigned char>(b));
        return m;
    }();
    return map;
}

// Knuth-Morris-Pratt over folded bytes: every byte of the text is looked at a
// bounded number of times, however repetitive text and pattern are
// ("aaaa...ab"), so a search stays linear.
class Matcher {
public:
    Matcher(std::string_view what, bool matchCase)
        : fold_(matchCase ? identityMap() : lowerMap()), matchCase_(matchCase) {
        pattern_.resize(what.size());
        for (size_t i = 0; i < what.size(); ++i)
            pattern_[i] = fold_[static_cast<unsigned char>(what[i])];
        border_.assign(pattern_.size(), 0);
        size_t k = 0;
        for (size_t i = 1; i < pattern_.size(); ++i) {
            while (k > 0 && pattern_[i] != pattern_[k])
                k = border_[k - 1];
            if (pattern_[i] == pattern_[k])
                ++k;
            border_[i] = k;
        }
    }

    size_t size() const { return pattern_.size(); }

    // Offers each occurrence that starts at or after `from` and ends at or
    // before `end`, in order and overlapping ones included, to accept(pos);
    // returns the first accepted position, or -1.
    template <class Accept>
    long long find(std::string_view text, size_t from, size_t end, Accept accept) const {
        const size_t m = pattern_.size();
        if (m == 0 || end > text.size() || from >= end || end - from < m)
            return -1;
        const auto *t = reinterpret_cast<const unsigned char *>(text.data());
        const unsigned char first = pattern_[0];
        size_t q = 0;
        size_t i = from;
        while (i < end) {
            if (q == 0) {
                // Nothing matched yet: skip straight to a possible first byte.
                if (matchCase_) {
                    const void *hit = std::memchr(t + i, first, end - i);
                    if (!hit)
                        return -1;
                    i = static_cast<size_t>(static_cast<const unsigned char *>(hit) - t);
                } else {
                    while (i < end && fold_[t[i]] != first)
                        ++i;
                    if (i == end)
                        return -1;
                }
            }
            const unsigned char c = fold_[t[i]];
            while (q > 0 && pattern_[q] != c)
                q = border_[q - 1];
            if (pattern_[q] == c)
                ++q;
            ++i;
            if (q == m) {
                const size_t pos = i - m;
                if (accept(pos))
                    return static_cast<long long>(pos);
                q = border_[m - 1];
            }
        }
        return -1;
    }

private:
    const ByteMap &fold_;
    bool matchCase_;
    std::vector<unsigned char> pattern_;
    std::vector<size_t> border_; // longest proper border of each prefix
};

bool isWord(char c) { return casemap::isWordChar(static_cast<unsigned char>(c)); }

} // namespace

unsigned SearchOptionsFromDialog(unsigned dialogOptions) {
    unsigned options = 0;
    if (dialogOptions & frMatchCase)
        options |= stMatchCase;
    if (dialogOptions & frWholeWord)
        options |= stWholeWord;
    return options;
}

int FindText(std::string_view text, std::string_view what, int start, int length, unsigned options) {
    if (what.empty() || length <= 0)
        return -1;
    const long long n = static_cast<long long>(text.size());
    const long long from = std::clamp<long long>(start, 0, n);
    const long long end = std::clamp<long long>(static_cast<long long>(start) + length, from, n);
    const Matcher matcher(what, options & stMatchCase);
    const size_t m = matcher.size();
    const bool wholeWord = options & stWholeWord;
    const long long pos = matcher.find(text, static_cast<size_t>(from), static_cast<size_t>(end),
                                       [&](size_t p) {
                                           if (!wholeWord)
                                               return true;
                                           const bool before = p > 0 && isWord(text[p - 1]);
                                           const bool after = p + m < text.size() && isWord(text[p + m]);
                                           return !before && !after;
                                       });
    return static_cast<int>(pos);
}

bool SelectionMatches(std::string_view selected, std::string_view findText, bool matchCase) {
    if (selected.size() != findText.size())
        return false;
    if (matchCase)
        return selected == findText;
    const ByteMap &lower = lowerMap();
    for (size_t i = 0; i < selected.size(); ++i)
        if (lower[static_cast<unsigned char>(selected[i])] != lower[static_cast<unsigned char>(findText[i])])
            return false;
    return true;
}

TReplaceAllResult ReplaceAll(std::string_view text, int start, std::string_view findText,
                             std::string_view replaceText, unsigned options, int maxTextLength) {
    TReplaceAllResult result;
    const size_t n = text.size();
    const size_t from = static_cast<size_t>(std::clamp<long long>(start, 0, static_cast<long long>(n)));
    result.from = static_cast<int>(from);
    result.caret = static_cast<int>(from);
    if (findText.empty())
        return result;

    const Matcher matcher(findText, options & stMatchCase);
    const size_t m = findText.size();
    const size_t r = replaceText.size();
    const bool wholeWord = options & stWholeWord;
    long long newLength = static_cast<long long>(n);

    // Each search resumes just behind the previous replacement. The byte in
    // front of that spot belongs to the text as already replaced (the end of
    // the replacement, or whatever precedes an empty one), so a match found
    // exactly there is judged against that byte, not the original one.
    size_t resume = from;
    bool hasLeft = from > 0;
    char left = hasLeft ? text[from - 1] : '\0';
    long long first = -1;

    for (;;) {
        const long long p = matcher.find(text, resume, n, [&](size_t pos) {
            if (!wholeWord)
                return true;
            const bool before = pos == resume ? hasLeft && isWord(left) : isWord(text[pos - 1]);
            const bool after = pos + m < n && isWord(text[pos + m]);
            return !before && !after;
        });
        if (p < 0)
            break;
        if (newLength + static_cast<long long>(r) - static_cast<long long>(m) > maxTextLength) {
            result.stoppedAtLimit = true;
            break;
        }
        const size_t pos = static_cast<size_t>(p);
        if (first < 0) {
            first = p;
            // Room for the rest of the text as it stands; one growth at most
            // when replacements are longer than what they replace.
            result.replacement.reserve(n - pos);
        } else
            result.replacement.append(text.substr(resume, pos - resume));
        result.replacement.append(replaceText);
        ++result.count;
        newLength += static_cast<long long>(r) - static_cast<long long>(m);
        resume = pos + m;
        if (!result.replacement.empty()) {
            hasLeft = true;
            left = result.replacement.back();
        } else {
            hasLeft = first > 0;
            left = hasLeft ? text[first - 1] : '\0';
        }
    }

    if (result.count > 0) {
        result.from = static_cast<int>(first);
        result.length = static_cast<int>(resume - static_cast<size_t>(first));
        result.caret = static_cast<int>(first + static_cast<long long>(result.replacement.size()));
    }
    return result;
}

std::string ApplyReplaceAll(std::string_view text, const TReplaceAllResult &result) {
    if (result.count == 0)
        return std::string(text);
    std::string out;
    out.reserve(text.size() - result.length + result.replacement.size());
    out.append(text.substr(0, result.from));
    out.append(result.replacement);
    out.append(text.substr(result.from + result.length));
    return out;
}
