#pragma once
// A rule that needs no statistics, for the short runs of text where the
// code-page library cannot tell: read the bytes in each one-byte Russian code
// page in turn (the six of the list of code pages, Windows-1251 first), and
// keep the reading in which they look like Russian writing: every byte above
// 0x7F a Russian letter or a sign the code page is used for, and every word
// in lower case, Capitalised or in capitals.
// A wrong reading shows itself by signs no Russian text uses (box drawing,
// Ukrainian or Serbian letters), words like "еВГЕНИЙ" or "юППЕТИТ", or
// letters that turn into signs.

#include "codepage/CodePage.h"

#include <string_view>
#include <vector>

// What one reading of the bytes looks like.
struct TShapeReading {
    CodePage page = CodePage::Unknown;
    int odd = 0;          // bytes no Russian text has
    int broken = 0;       // words of mixed case, such as "еВГЕНИЙ"
    int plainLetters = 0; // letters of words in lower case or Capitalised
    int letters = 0;      // Russian letters
    int signs = 0;        // bytes above 0x7F that are signs Russian text uses
    // Capitalised words right after a word in small letters ("живу Я в"):
    // names do that, but the single "я" read as Windows-1251 does it more.
    int capitalisedWithin = 0;
    // The letters' frequencies in Russian prose (per thousand letters) added
    // up: about 55 a letter in real text, far less when its letters were
    // swapped for others.
    int letterScore = 0;
    // ReadOtherLanguages only: the small і, ї, є and ґ of Ukrainian and
    // Belarusian, and the words in small letters or Capitalised that hold
    // one.
    int otherLetters = 0;
    int otherLanguageWords = 0;

    bool sound() const { return odd == 0 && broken == 0; }
    // Sound but for a few slips in a long text: a whole file has the odd
    // word such as "вЗАГСе" or a stray sign, about one in a thousand letters
    // in the fortune files, while a wrong reading has one in ten or more.
    // The same as sound() below 256 letters.
    bool nearlySound() const { return (odd + broken) * 256 <= letters; }
};

// Reads bytes in one of the six pages (Windows-1251 for any other page).
TShapeReading ReadLetterShapes(std::string_view bytes, CodePage page);
// Reads bytes as Windows-1251 text in Ukrainian or Belarusian, whose letters
// (і ї є ґ ў, capital and small) the Russian reading takes for odd signs.
TShapeReading ReadOtherLanguages(std::string_view bytes);

// Fewer stray signs first, then fewer broken words, then more letters, then
// more letters in plain words (prose is mostly small letters: a text in small
// letters read in the wrong code page comes out in capitals), then fewer
// words capitalised within a sentence.
bool BetterShape(const TShapeReading &a, const TShapeReading &b);

struct TShapeGuess {
    // Unknown without any byte above 0x7F, or when even the best reading has
    // more stray signs than letters.
    CodePage page = CodePage::Unknown;
    // That reading looks like Russian writing: no stray sign, no word of
    // broken case.
    bool sound = false;
    // Only this reading looks like Russian writing: every other one has a
    // stray sign or a word of broken case, or fewer letters.
    bool clear = false;
    // Another reading is just as good by every count: the shapes cannot
    // choose.
    bool even = false;
    // Russian letters in that reading, and those in words in small letters
    // or Capitalised.
    int letters = 0;
    int plainLetters = 0;
    // The best page first, then the other sound readings with as many
    // letters: the pages the shapes cannot tell apart.
    std::vector<CodePage> tied;
};

TShapeGuess GuessByLetterShapes(std::string_view bytes);

// Letters of Latin script around the bytes above 0x7F, which Western text
// (Windows-1252, ISO-8859-1) has and Russian text in any page has not: its
// accented letters stand inside Latin words ("numéros", "Mädchen").
struct TLatinContext {
    int high = 0;         // bytes above 0x7F
    int inLatinWords = 0; // of them, those in a word with at least half as many Latin letters
    int latinLetters = 0; // ASCII letters
};
TLatinContext LatinContext(std::string_view bytes);
