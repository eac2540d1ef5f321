#pragma once
// The words a spelling check looks at in Windows-1251 text: runs of Latin
// and Cyrillic letters (Yo and the other Cyrillic letters of the code page
// included), joined by a hyphen that has a letter or digit on both sides
// ("кто-нибудь"). A run that holds a digit ("2024", "mp3", "1-й") and a run
// inside a link are not words to check.
//
// Works on one line, or on a window cut out of a long line: a run that
// touches a cut edge may be part of a longer word and is left out.

#include "codepage/TextEncoding.h"

#include <string_view>
#include <vector>

enum class WordScript { Latin, Cyrillic, Mixed };

struct WordSpan {
    int start = 0; // index into the text given
    int length = 0;
    WordScript script = WordScript::Cyrillic;

    friend bool operator==(const WordSpan &, const WordSpan &) = default;
};

// Longer runs are never checked (no dictionary word is this long), so a
// window needs no more than this beyond what it wants checked.
inline constexpr int MaxWordLength = 64;

struct WordWindow {
    bool startsLine = true; // the text begins at the start of its line
    bool endsLine = true;   // the text ends at the end of its line
    bool skipLinks = false; // link detection is on: links hold no words
};

// In UTF-8 a word is a run of letters (with their combining marks) and
// digits of any script; only runs of Latin and Cyrillic letters are words
// to check, as no dictionary is loaded for the others ("中文", "ελληνικά").
std::vector<WordSpan> findWords(std::string_view text, WordWindow window = {},
                                TextEncoding encoding = TextEncoding::Windows1251);

// The script of a single byte's letter, for callers that split a word.
bool isLatinLetter(unsigned char b);
bool isCyrillicLetter(unsigned char b);
