#pragma once
// How Russian a text's letter pairs are: the log-likelihood of its letters
// under a model of which letter follows which in Russian prose, word starts
// and ends included. Letters swapped for others of the same case (a text in
// KOI8-R read as Windows-1251, and back) keep the shapes of the words and
// can keep much of the letters' frequencies, but not their order: "ст" and
// "но" turn into pairs Russian seldom or never writes.

#include <QStringView>

#include <cstdint>
#include <string_view>

// The model's symbols: 0 for no letter (a run of anything else), 1 to 32 for
// the letters а to я, 33 for ё, small and capital alike.
constexpr int LetterPairSymbols = 34;
// The natural log, in tenths, of how likely each symbol is to follow each
// other in Russian prose, no lower than LetterPairFloor (a pair it never
// writes). Derived from packaged Russian text by bench/letterpairs.sh.
constexpr int LetterPairFloor = -120;
extern const signed char LetterPairLog[LetterPairSymbols][LetterPairSymbols];

// The log-likelihood, in tenths of a natural log, of the Windows-1251 text's
// letters, from no letter before its start to no letter after its end: 0 for
// a text without letters, lower the longer it is and the less Russian its
// letter pairs are. Two texts with the same letters in the same places
// compare fairly.
std::int64_t LetterPairScore(std::string_view text);
// The same of characters: the Russian letters are the model's, every other
// character is no letter.
std::int64_t LetterPairScore(QStringView text);
