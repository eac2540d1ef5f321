#include "spell/WordSplit.h"

#include "codepage/Cp1251.h"
#include "editor/LinkDetect.h"

#include <cstddef>

namespace {

bool isDigit(unsigned char b) { return b >= '0' && b <= '9'; }
bool isWordByte(unsigned char b) { return isLatinLetter(b) || isCyrillicLetter(b) || isDigit(b); }

} // namespace

bool isLatinLetter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }

bool isCyrillicLetter(unsigned char b) {
    const char16_t c = cp1251::toUnicode(b);
    return c >= 0x0400 && c <= 0x04FF;
}

std::vector<WordSpan> findWords(std::string_view text, WordWindow window) {
    std::vector<LinkSpan> links;
    if (window.skipLinks)
        links = findLinks(text, window.startsLine);
    std::size_t nextLink = 0;

    std::vector<WordSpan> out;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        if (!isWordByte(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        bool latin = false, cyrillic = false, digit = false;
        for (;;) {
            const auto b = static_cast<unsigned char>(text[i]);
            if (isWordByte(b)) {
                latin |= isLatinLetter(b);
                cyrillic |= isCyrillicLetter(b);
                digit |= isDigit(b);
                ++i;
            } else if (b == '-' && i + 1 < n && isWordByte(static_cast<unsigned char>(text[i + 1]))) {
                ++i; // a hyphen inside the word; the byte before it is a word byte
            } else {
                break;
            }
            if (i == n)
                break;
        }
        const std::size_t length = i - start;
        const bool cutAtStart = start == 0 && !window.startsLine;
        const bool cutAtEnd = i == n && !window.endsLine;
        if (digit || cutAtStart || cutAtEnd || length > MaxWordLength)
            continue;
        while (nextLink < links.size() &&
               static_cast<std::size_t>(links[nextLink].start + links[nextLink].length) <= start)
            ++nextLink;
        if (nextLink < links.size() && static_cast<std::size_t>(links[nextLink].start) < i)
            continue; // inside a link
        const WordScript script = latin && cyrillic ? WordScript::Mixed
                                  : latin           ? WordScript::Latin
                                                    : WordScript::Cyrillic;
        out.push_back({static_cast<int>(start), static_cast<int>(length), script});
    }
    return out;
}
