#include "text/LineIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

void expectSame(const LineIndex &index, const std::vector<int32_t> &ref) {
    ASSERT_EQ(index.count(), int(ref.size()));
    for (int i = 0; i < int(ref.size()); ++i)
        ASSERT_EQ(index.start(i), ref[i]) << "line " << i;
    for (int i = 0; i < int(ref.size()); ++i) {
        ASSERT_EQ(index.lineOf(ref[i]), i);
        if (i + 1 < int(ref.size()) && ref[i + 1] - 1 > ref[i]) {
            ASSERT_EQ(index.lineOf(ref[i + 1] - 1), i);
        }
    }
}

// Edits as the document makes them (lines removed, later starts shifted,
// new starts inserted), near each other and far apart, so that the pending
// step is applied forwards, taken back, and flushed.
TEST(LineIndex, PendingStepAgreesWithShiftingEveryStart) {
    std::mt19937 rng(12345);
    std::vector<int32_t> ref;
    for (int i = 0; i < 400; ++i)
        ref.push_back(i * 10);
    LineIndex index;
    index.assign(ref);
    int line = 200;
    for (int step = 0; step < 3000; ++step) {
        const int op = int(rng() % 10);
        if (op < 2)
            line = int(rng() % ref.size()); // a jump
        else if (op < 5)
            line = std::clamp(line + int(rng() % 7) - 3, 0, int(ref.size()) - 1); // nearby
        // Remove up to two following lines, shift the rest, insert up to two
        // starts after the line, keeping the starts ascending.
        const int removable = std::min(int(ref.size()) - 1 - line, int(rng() % 3));
        if (removable > 0) {
            index.remove(line + 1, removable);
            ref.erase(ref.begin() + line + 1, ref.begin() + line + 1 + removable);
        }
        const bool last = line + 1 == int(ref.size());
        const int room = last ? 0 : ref[line + 1] - ref[line] - 1; // free offsets inside the line
        const int delta = std::max(-room, int(rng() % 13) - 4);
        index.shiftAfter(line, delta);
        for (size_t i = line + 1; i < ref.size(); ++i)
            ref[i] += delta;
        const int free = last ? 40 : ref[line + 1] - ref[line] - 1;
        std::vector<int32_t> added;
        for (int k = 1; k <= std::min(free, int(rng() % 3)); ++k)
            added.push_back(ref[line] + k);
        index.insert(line + 1, added.data(), int(added.size()));
        ref.insert(ref.begin() + line + 1, added.begin(), added.end());
        expectSame(index, ref);
        if (HasFatalFailure())
            return;
    }
}

TEST(LineIndex, EmptyAssignmentIsOneLine) {
    LineIndex index;
    index.assign({});
    EXPECT_EQ(index.count(), 1);
    EXPECT_EQ(index.start(0), 0);
    EXPECT_EQ(index.lineOf(100), 0);
}

} // namespace
