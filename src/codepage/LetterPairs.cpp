/*
 * Adds up the model's log-likelihood for each step from symbol to symbol, in one template shared
 * by Windows-1251 bytes and UTF-16 characters, whose symbolOf overloads number the Russian letters
 * alike.
 */
#include "codepage/LetterPairs.h"

#include <array>

namespace {

// The model's symbol of each Windows-1251 byte.
constexpr std::array<unsigned char, 256> symbols() {
    std::array<unsigned char, 256> t{};
    for (int b = 0; b < 32; ++b)
        t[0xC0 + b] = t[0xE0 + b] = static_cast<unsigned char>(b + 1);
    t[0xA8] = t[0xB8] = 33;
    return t;
}
constexpr std::array<unsigned char, 256> kSymbol = symbols();

// The model's symbol of each character.
int symbolOf(char c) { return kSymbol[static_cast<unsigned char>(c)]; }
int symbolOf(QChar c) {
    const char16_t u = c.unicode();
    if (u >= 0x410 && u <= 0x42F)
        return u - 0x410 + 1;
    if (u >= 0x430 && u <= 0x44F)
        return u - 0x430 + 1;
    return u == 0x401 || u == 0x451 ? 33 : 0;
}

template <typename Text> std::int64_t scoreOf(Text text) {
    std::int64_t score = 0;
    int previous = 0;
    for (const auto c : text) {
        const int symbol = symbolOf(c);
        // Further non-letters in a row add nothing, so "а, б" scores [0][1], [1][0], [0][2] and,
        // after the loop, [2][0].
        if (symbol == 0 && previous == 0)
            continue;
        score += LetterPairLog[previous][symbol];
        previous = symbol;
    }
    // Only a text ending in a letter still lacks its word-end step; otherwise the loop has added
    // it.
    if (previous != 0)
        score += LetterPairLog[previous][0];
    return score;
}

} // namespace

std::int64_t LetterPairScore(std::string_view text) { return scoreOf(text); }
std::int64_t LetterPairScore(QStringView text) { return scoreOf(text); }
