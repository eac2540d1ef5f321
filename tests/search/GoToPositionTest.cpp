/*
 * Checks how a line and column counted from 1 become an offset counted from 0, using a plain
 * string in place of an editor. Each table case clamps the line, looks up its start and length,
 * clamps the column and passes these with the text's size to GoToPosition. A column past the
 * line's end stops after its last character; a missing line gives the end of the text.
 */
#include "search/GoToPosition.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Line index and line length as the editor reports them, for a text with LF
// breaks: start -1 and length 0 past the last line.
struct LineInfo {
    int start = -1;
    int length = 0;
};

LineInfo lineInfo(const std::string &text, int line) {
    int start = 0;
    for (int i = 0; i < line; ++i) {
        const size_t nl = text.find('\n', start);
        if (nl == std::string::npos)
            return {};
        start = static_cast<int>(nl) + 1;
    }
    const size_t nl = text.find('\n', start);
    const int end = nl == std::string::npos ? static_cast<int>(text.size()) : static_cast<int>(nl);
    return {start, end - start};
}

} // namespace

TEST(GoToPosition, Table) {
    // Lines: "first" at 0, "second" at 6, "third" at 13, "" at 19, "last" at 20.
    const std::string text = "first\nsecond\nthird\n\nlast";
    struct Case {
        const char *name;
        // Wider than int so that 5000000000 reaches the clamp intact.
        long long line, column;
        int expected;
    } cases[] = {
        {"start of document", 1, 1, 0},
        {"line 3 column 1", 3, 1, 13},
        {"last character of line 3", 3, 5, 17},
        {"just past the last character", 3, 6, 18},
        {"far past the end of the line", 3, 1999999999, 18},
        {"empty line, column 1", 4, 1, 19},
        {"empty line, any column", 4, 50, 19},
        {"last line without break", 5, 99, 24},
        {"line past the last line", 6, 1, 24},
        {"huge line number", 1999999999, 3, 24},
        {"line 0 brought to 1", 0, 2, 1},
        {"column 0 brought to 1", 2, 0, 6},
        {"negative column brought to 1", 2, -7, 6},
        {"column beyond range brought down", 2, 5000000000LL, 12},
        {"line beyond range brought down", 5000000000LL, 1, 24},
    };
    for (const Case &c : cases) {
        const int line = ClampGoToValue(c.line);
        const LineInfo info = lineInfo(text, line - 1);
        const int column = ClampGoToValue(c.column);
        EXPECT_EQ(GoToPosition(info.start, info.length, column, static_cast<int>(text.size())), c.expected)
            << c.name;
    }
}

TEST(GoToPosition, ClampsValues) {
    EXPECT_EQ(ClampGoToValue(0), 1);
    EXPECT_EQ(ClampGoToValue(-5), 1);
    EXPECT_EQ(ClampGoToValue(1), 1);
    EXPECT_EQ(ClampGoToValue(1999999999), 1999999999);
    EXPECT_EQ(ClampGoToValue(2000000000), 1999999999);
    EXPECT_EQ(ClampGoToValue(9000000000LL), 1999999999);
    // GoToPosition itself also guards a column given out of range.
    EXPECT_EQ(GoToPosition(10, 4, 0, 100), 10);
    // Without the guard, 10 + (-3) - 1 would give 6, a position before the line.
    EXPECT_EQ(GoToPosition(10, 4, -3, 100), 10);
}
