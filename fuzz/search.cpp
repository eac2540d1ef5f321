// Find and Replace All against the plain loop: try every position in turn,
// compare byte by byte (lower-cased unless case matters), judge whole words
// by the bytes around the match. The input chooses the options, the range,
// the find and replace texts and the text searched.

#include "codepage/CaseMap.h"
#include "search/TextSearch.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool word(char c) { return casemap::isWordChar(static_cast<unsigned char>(c)); }

bool sameAt(std::string_view text, std::size_t pos, std::string_view what, bool matchCase) {
    if (pos + what.size() > text.size())
        return false;
    for (std::size_t i = 0; i < what.size(); ++i) {
        const auto a = static_cast<unsigned char>(text[pos + i]);
        const auto b = static_cast<unsigned char>(what[i]);
        if (matchCase ? a != b : casemap::toLower(a) != casemap::toLower(b))
            return false;
    }
    return true;
}

int naiveFind(std::string_view text, std::string_view what, int start, int length, unsigned options) {
    if (what.empty() || length <= 0)
        return -1;
    const long long n = static_cast<long long>(text.size());
    const long long from = std::min<long long>(std::max(start, 0), n);
    const long long end = std::min<long long>(std::max<long long>(static_cast<long long>(start) + length, from), n);
    for (long long p = from; p + static_cast<long long>(what.size()) <= end; ++p) {
        const auto pos = static_cast<std::size_t>(p);
        if (!sameAt(text, pos, what, options & stMatchCase))
            continue;
        if (options & stWholeWord) {
            if (pos > 0 && word(text[pos - 1]))
                continue;
            if (pos + what.size() < text.size() && word(text[pos + what.size()]))
                continue;
        }
        return static_cast<int>(p);
    }
    return -1;
}

// Replace All as the user sees it: find from where the last replacement
// ended, a whole word judged against the text as replaced so far.
struct NaiveReplace {
    std::string text;
    int count = 0;
    int caret = 0;
};

NaiveReplace naiveReplaceAll(std::string_view text, int start, std::string_view what, std::string_view with,
                             unsigned options, long long limit) {
    const std::size_t from = std::min<std::size_t>(std::max(start, 0), text.size());
    NaiveReplace out{std::string(text.substr(0, from)), 0, static_cast<int>(from)};
    if (what.empty()) {
        out.text = std::string(text);
        return out;
    }
    long long length = static_cast<long long>(text.size());
    std::size_t pos = from;
    for (std::size_t p = pos; p + what.size() <= text.size(); ++p) {
        if (!sameAt(text, p, what, options & stMatchCase))
            continue;
        if (options & stWholeWord) {
            const bool before = p == pos ? !out.text.empty() && word(out.text.back()) : word(text[p - 1]);
            const bool after = p + what.size() < text.size() && word(text[p + what.size()]);
            if (before || after)
                continue;
        }
        if (length + static_cast<long long>(with.size()) - static_cast<long long>(what.size()) > limit)
            break;
        length += static_cast<long long>(with.size()) - static_cast<long long>(what.size());
        out.text.append(text.substr(pos, p - pos));
        out.text.append(with);
        out.caret = static_cast<int>(out.text.size());
        ++out.count;
        pos = p + what.size();
        p = pos - 1; // the loop steps to pos: a replacement is never searched again
    }
    out.text.append(text.substr(pos));
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 6)
        return 0;
    const unsigned options = data[0] & 3;
    const std::size_t whatSize = data[1] % 8;
    const std::size_t withSize = data[2] % 8;
    const int start = static_cast<int>(data[3]) - 8;     // before the text too
    const int length = static_cast<int>(data[4]) * 2 - 16; // empty and negative ranges too
    const long long slack = data[5] % 16;                // a tight limit sometimes
    std::string_view rest(reinterpret_cast<const char *>(data + 6), size - 6);
    const std::string_view what = rest.substr(0, std::min(whatSize, rest.size()));
    rest.remove_prefix(what.size());
    const std::string_view with = rest.substr(0, std::min(withSize, rest.size()));
    rest.remove_prefix(with.size());
    const std::string_view text = rest;

    if (FindText(text, what, start, length, options) != naiveFind(text, what, start, length, options))
        std::abort();

    const long long limit = data[5] & 0x80 ? static_cast<long long>(text.size()) + slack : MaxTextLength;
    const TReplaceAllResult result = ReplaceAll(text, start, what, with, options, static_cast<int>(limit));
    const NaiveReplace expected = naiveReplaceAll(text, start, what, with, options, limit);
    if (result.count != expected.count)
        std::abort();
    if (result.count > 0 && (ApplyReplaceAll(text, result) != expected.text || result.caret != expected.caret))
        std::abort();
    return 0;
}
