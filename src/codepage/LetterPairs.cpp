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

} // namespace

std::int64_t LetterPairScore(std::string_view text) {
    std::int64_t score = 0;
    int previous = 0;
    for (const char c : text) {
        const int symbol = kSymbol[static_cast<unsigned char>(c)];
        if (symbol == 0 && previous == 0)
            continue;
        score += LetterPairLog[previous][symbol];
        previous = symbol;
    }
    if (previous != 0)
        score += LetterPairLog[previous][0];
    return score;
}
