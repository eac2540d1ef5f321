// Derives the letter-pair table of the repair search (src/convert/
// LetterPairTable.cpp) from Russian text: reads UTF-8 on standard input and
// writes the table's source on standard output (bench/letterpairs.sh runs it
// over packaged Russian prose). Each of the 33 Russian letters, small and
// capital alike, is a symbol, and so is "no letter" (a run of anything else,
// a word's start and end); the table holds, for each symbol, the natural log
// of how likely each symbol is to follow it, in tenths, no lower than a floor.
//
//   quillery_letterpairs < text > LetterPairTable.cpp

#include "codepage/LetterPairs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

namespace {

// The symbol of a code point: 1 to 32 for а to я, 33 for ё, 0 for the rest.
int symbolOf(char32_t c) {
    if (c >= 0x410 && c <= 0x42F)
        return static_cast<int>(c - 0x410) + 1;
    if (c >= 0x430 && c <= 0x44F)
        return static_cast<int>(c - 0x430) + 1;
    if (c == 0x401 || c == 0x451)
        return 33;
    return 0;
}

// Decodes UTF-8 well enough for counting: a broken sequence is one non-letter.
template <typename Each> void forEachCodePoint(const std::string &bytes, Each each) {
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        const int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > bytes.size()) {
            each(U'?');
            ++i;
            continue;
        }
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        bool ok = true;
        for (int k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            ok = ok && (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        each(ok ? c : U'?');
        i += ok ? length : 1;
    }
}

} // namespace

int main() {
    const std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    constexpr int n = LetterPairSymbols;
    std::array<std::array<double, n>, n> counts{};
    long letters = 0;
    int previous = 0;
    forEachCodePoint(text, [&](char32_t c) {
        const int symbol = symbolOf(c);
        if (symbol == 0 && previous == 0)
            return; // a run of non-letters is one
        counts[previous][symbol] += 1;
        letters += symbol != 0;
        previous = symbol;
    });
    counts[previous][0] += 1;
    if (letters == 0) {
        std::fprintf(stderr, "no Russian letters on standard input\n");
        return 1;
    }

    // Half a count added to every pair, so that a pair the text lacks is
    // unlikely rather than impossible.
    constexpr double added = 0.5;
    std::printf("// Made by bench/letterpairs.sh from %ld Russian letters: do not edit.\n", letters);
    std::printf("#include \"convert/LetterPairs.h\"\n\n");
    std::printf("// Rows: the symbol before (no letter, then \xD0\xB0 to \xD1\x8F, then \xD1\x91); "
                "columns: the one after.\n");
    std::printf("const signed char LetterPairLog[LetterPairSymbols][LetterPairSymbols] = {\n");
    for (int a = 0; a < n; ++a) {
        double total = 0;
        for (int b = 0; b < n; ++b)
            total += counts[a][b] + added;
        std::printf("    {");
        for (int b = 0; b < n; ++b) {
            const double value = std::round(10 * std::log((counts[a][b] + added) / total));
            std::printf("%s%d", b ? ", " : "", static_cast<int>(std::max<double>(value, LetterPairFloor)));
        }
        std::printf("},\n");
    }
    std::printf("};\n");
    return 0;
}
