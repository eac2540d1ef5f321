#pragma once
// Characters of a document's text, for its encoding: where one starts and
// ends, what it is, whether it belongs to a word. In Windows-1251 a byte is a
// character; in UTF-8 a character is a well-formed sequence (Utf8Sequence.h)
// or, where none starts, a single byte kept as it is. Positions are byte
// offsets; a text in two pieces (the editor's halves) is read in place.

#include "codepage/TextEncoding.h"
#include "text/SplitText.h"

#include <cstddef>
#include <string_view>

namespace utf8 {

// A byte that is part of no well-formed sequence reads as this plus the byte,
// a value past every code point, so it matches only itself.
constexpr char32_t StrayByteBase = 0x110000;

struct Char {
    char32_t cp = 0;     // the code point, or StrayByteBase + byte
    std::size_t length = 0; // bytes, 1 to 4; 0 at the end of the text
};

// The character starting at pos (a character boundary).
Char charAt(SplitText text, std::size_t pos);
// The character ending at pos (a boundary); length 0 at the start.
Char charBefore(SplitText text, std::size_t pos);

// Whether pos falls between characters (never inside a sequence).
bool isBoundary(SplitText text, std::size_t pos);

// Letters, marks and digits of any script; a stray byte counts as a letter,
// as every byte from 128 up does in Windows-1251.
bool isWordChar(char32_t cp);

// Appends the UTF-8 of a code point (a stray byte as itself).
void append(std::string &out, char32_t cp);

} // namespace utf8

// The next and the previous character boundary from a boundary pos, within
// [0, text.size()].
std::size_t NextCharBoundary(TextEncoding encoding, SplitText text, std::size_t pos);
std::size_t PrevCharBoundary(TextEncoding encoding, SplitText text, std::size_t pos);

// Whether the character just before pos, or the one at pos, is a word
// character (false at the text's ends): the one rule of whole-word search
// and Title Case.
bool WordCharBefore(TextEncoding encoding, SplitText text, std::size_t pos);
bool WordCharAt(TextEncoding encoding, SplitText text, std::size_t pos);

// The number of characters in text (the bytes in Windows-1251).
std::size_t CharCount(TextEncoding encoding, std::string_view text);
// The byte offset of the character numbered `chars` from the start of text,
// or text.size() when it has fewer.
std::size_t CharOffset(TextEncoding encoding, std::string_view text, std::size_t chars);
