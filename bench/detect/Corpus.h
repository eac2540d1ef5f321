#pragma once
// Labelled samples for the detector's accuracy table: real Russian prose cut
// into runs of a given number of characters and encoded in each code page.

#include "codepage/CodePage.h"

#include <random>
#include <string>
#include <vector>

// The texts of every fortune file in dir (UTF-8, "%" lines between
// fortunes), each with its white space folded to single blanks and the
// typographic signs that KOI8-R, CP866 or ISO-8859-5 lack (dashes, guillemets, curly
// quotes, ellipsis) written in ASCII.
std::vector<std::u32string> ReadFortunes(const std::string &dir);

// The paragraphs of a plain text file (ASCII prose), white space folded.
std::vector<std::u32string> ReadParagraphs(const std::string &path);

// length characters from a random word start in a random text; when
// cyrillic is set, Russian text: Cyrillic letters, at least as many as Latin
// ones. Empty when none was found.
std::u32string DrawSample(const std::vector<std::u32string> &texts, std::size_t length, bool cyrillic,
                          std::mt19937 &rng);

// The sample in a code page (iconv); false when the code page lacks one of
// its characters.
bool Encode(const std::u32string &text, CodePage page, std::string &out);

// Bytes in one code page written in another (iconv); false when the second
// lacks a character or the bytes are not text in the first.
bool Transcode(const std::string &bytes, CodePage from, CodePage to, std::string &out);
