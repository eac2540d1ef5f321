/*
 * Turns a line's start and a typed column into a caret offset, clamping the column first and then
 * stopping it at the line's end.
 */
#include "search/GoToPosition.h"

#include <algorithm>

int ClampGoToValue(long long value) {
    return static_cast<int>(std::clamp<long long>(value, GoToMinValue, GoToMaxValue));
}

int GoToPosition(int lineStart, int lineLength, int column, int documentLength) {
    if (lineStart < 0)
        return std::max(documentLength, 0);
    const int symbol = ClampGoToValue(column);
    const int length = std::max(lineLength, 0);
    if (length < symbol)
        return lineStart + length;
    // With lineStart 100 and length 5, column 5 gives 104; column 6 took the branch above and gave
    // 105.
    return lineStart + symbol - 1;
}
