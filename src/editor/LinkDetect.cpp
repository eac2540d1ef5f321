#include "editor/LinkDetect.h"

#include "codepage/CaseMap.h"
#include "codepage/Utf8Chars.h"

#include <QChar>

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

// The length of what ends an address at `at` (a blank of any kind, a
// control character, a quote or an angle bracket), 0 when it goes on.
size_t addressEndAt(std::string_view text, size_t at, TextEncoding encoding) {
    const auto b = static_cast<unsigned char>(text[at]);
    if (encoding == TextEncoding::Windows1251 || b < 0x80)
        return endsAddress(b) ? 1 : 0;
    const utf8::Char c = utf8::charAt(text, at);
    return c.cp < utf8::StrayByteBase && (QChar::isSpace(c.cp) || QChar::category(c.cp) == QChar::Other_Control)
               ? c.length
               : 0;
}

} // namespace

std::vector<LinkSpan> findLinks(std::string_view text, bool startsLine, TextEncoding encoding) {
    std::vector<LinkSpan> links;
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        // An address begins a word: at the line's start or after a character
        // that is no word character.
        const bool atWordStart = i == 0 ? startsLine : !WordCharBefore(encoding, std::string_view(text), i);
        const size_t schemeLength = atWordStart ? schemeAt(text, i) : 0;
        if (schemeLength == 0) {
            ++i;
            continue;
        }
        size_t end = i + schemeLength;
        int openBrackets = 0;
        while (end < n && addressEndAt(text, end, encoding) == 0) {
            if (text[end] == '(')
                ++openBrackets;
            else if (text[end] == ')')
                --openBrackets;
            end = encoding == TextEncoding::Utf8 ? NextCharBoundary(encoding, std::string_view(text), end) : end + 1;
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
