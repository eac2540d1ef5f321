#include "editor/LinkDetect.h"

#include "codepage/CaseMap.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 4> Schemes = {"http://", "https://", "ftp://", "mailto:"};

bool startsWithNoCase(std::string_view text, size_t at, std::string_view prefix) {
    if (text.size() - at < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (casemap::toLower(static_cast<unsigned char>(text[at + i])) != static_cast<unsigned char>(prefix[i]))
            return false;
    return true;
}

// Length of the scheme that starts at `at`, 0 when none does.
size_t schemeAt(std::string_view text, size_t at) {
    for (std::string_view scheme : Schemes)
        if (startsWithNoCase(text, at, scheme))
            return scheme.size();
    return 0;
}

bool endsAddress(unsigned char b) {
    return b <= 0x20 || b == 0x7F || b == 0xA0 || b == '"' || b == '<' || b == '>';
}

bool isTrailingPunctuation(unsigned char b) {
    switch (b) {
    case '.': case ',': case ';': case ':': case '!': case '?': case '\'':
        return true;
    default:
        return false;
    }
}

} // namespace

std::vector<LinkSpan> findLinks(std::string_view text, bool startsLine) {
    std::vector<LinkSpan> links;
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        // An address begins a word: at the line's start or after a character
        // that is no word character.
        const bool atWordStart = i == 0 ? startsLine : !casemap::isWordChar(static_cast<unsigned char>(text[i - 1]));
        const size_t schemeLength = atWordStart ? schemeAt(text, i) : 0;
        if (schemeLength == 0) {
            ++i;
            continue;
        }
        size_t end = i + schemeLength;
        int openBrackets = 0;
        while (end < n && !endsAddress(static_cast<unsigned char>(text[end]))) {
            if (text[end] == '(')
                ++openBrackets;
            else if (text[end] == ')')
                --openBrackets;
            ++end;
        }
        // "(see http://host/a)." keeps neither the bracket nor the full stop,
        // while "http://host/a_(b)" keeps its own bracket.
        size_t last = end;
        while (last > i + schemeLength) {
            const unsigned char b = static_cast<unsigned char>(text[last - 1]);
            if (isTrailingPunctuation(b)) {
                --last;
            } else if (b == ')' && openBrackets < 0) {
                ++openBrackets;
                --last;
            } else {
                break;
            }
        }
        if (last > i + schemeLength)
            links.push_back({static_cast<int>(i), static_cast<int>(last - i)});
        i = end;
    }
    return links;
}
