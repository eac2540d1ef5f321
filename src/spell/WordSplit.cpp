#include "spell/WordSplit.h"

#include "codepage/Cp1251.h"
#include "codepage/Utf8Chars.h"
#include "editor/LinkDetect.h"

#include <QChar>

#include <cstddef>

namespace {

bool isDigit(unsigned char b) { return b >= '0' && b <= '9'; }

} // namespace

bool isLatinLetter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }

// Decided by the Unicode block, since the letters are scattered over the code page: 0xC0 is U+0410
// and 0xA8 is U+0401.
bool isCyrillicLetter(unsigned char b) {
    const char16_t c = cp1251::toUnicode(b);
    return c >= 0x0400 && c <= 0x04FF;
}

namespace {

// One character of UTF-8 text as the word splitter sees it.
struct WordChar {
    std::size_t length = 1;
    bool word = false; // a letter, mark or digit
    bool latin = false, cyrillic = false, digit = false, otherScript = false;
};

WordChar wordCharAt(std::string_view text, std::size_t i, TextEncoding encoding) {
    WordChar w;
    const auto b = static_cast<unsigned char>(text[i]);
    if (encoding == TextEncoding::Windows1251 || b < 0x80) {
        w.latin = isLatinLetter(b);
        w.cyrillic = encoding == TextEncoding::Windows1251 && isCyrillicLetter(b);
        w.digit = isDigit(b);
        w.word = w.latin || w.cyrillic || w.digit;
        return w;
    }
    const utf8::Char c = utf8::charAt(text, i);
    w.length = c.length;
    if (c.cp >= utf8::StrayByteBase)
        return w; // a byte of no sequence ends a word
    if (QChar::isDigit(c.cp)) {
        w.word = w.digit = true;
    } else if (QChar::isLetter(c.cp)) {
        const QChar::Script script = QChar::script(c.cp);
        w.word = true;
        w.latin = script == QChar::Script_Latin;
        w.cyrillic = script == QChar::Script_Cyrillic;
        w.otherScript = !w.latin && !w.cyrillic;
    } else if (QChar::isMark(c.cp)) {
        w.word = true; // an accent goes with its letter
    }
    return w;
}

} // namespace

std::vector<WordSpan> findWords(std::string_view text, WordWindow window, TextEncoding encoding) {
    std::vector<LinkSpan> links;
    if (window.skipLinks)
        links = findLinks(text, window.startsLine, encoding);
    std::size_t nextLink = 0;

    std::vector<WordSpan> out;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const WordChar first = wordCharAt(text, i, encoding);
        if (!first.word) {
            i += first.length;
            continue;
        }
        const std::size_t start = i;
        bool latin = false, cyrillic = false, digit = false, otherScript = false;
        for (;;) {
            const WordChar c = wordCharAt(text, i, encoding);
            if (c.word) {
                latin |= c.latin;
                cyrillic |= c.cyrillic;
                digit |= c.digit;
                otherScript |= c.otherScript;
                i += c.length;
            } else if (text[i] == '-' && i + 1 < n && wordCharAt(text, i + 1, encoding).word) {
                ++i; // a hyphen inside the word; the character before it is a word character
            } else {
                break;
            }
            if (i == n)
                break;
        }
        const std::size_t length = i - start;
        const bool cutAtStart = start == 0 && !window.startsLine;
        const bool cutAtEnd = i == n && !window.endsLine;
        if (digit || otherScript || !(latin || cyrillic) || cutAtStart || cutAtEnd || length > MaxWordLength)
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
