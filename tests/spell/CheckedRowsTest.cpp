// The rows already checked, found again by their bytes, bounds and window.
#include "spell/CheckedRows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::vector<WordSpan> misspelt{{4, 6, WordScript::Cyrillic}};

// A row that differs from the stored one in any of what the check looked at
// is another row.
TEST(CheckedRows, ARowIsFoundOnlyWithTheSameBytesBoundsAndWindow) {
    const std::string text = "one two three";
    const CheckedRows::Row stored{text, 0, 13, {true, true, false}};
    struct Case {
        const char *name;
        CheckedRows::Row row;
        bool found;
    };
    const std::string other = "one twa three";
    const std::string copy = text; // the same bytes elsewhere in memory
    const Case cases[] = {
        {"same", stored, true},
        {"same bytes elsewhere", {copy, 0, 13, {true, true, false}}, true},
        {"other bytes", {other, 0, 13, {true, true, false}}, false},
        {"shorter", {std::string_view(text).substr(0, 12), 0, 12, {true, true, false}}, false},
        {"row starts later", {text, 4, 13, {true, true, false}}, false},
        {"row ends sooner", {text, 0, 8, {true, true, false}}, false},
        {"cut at the start", {text, 0, 13, {false, true, false}}, false},
        {"cut at the end", {text, 0, 13, {true, false, false}}, false},
        {"links skipped", {text, 0, 13, {true, true, true}}, false},
    };
    CheckedRows rows;
    rows.store(stored, misspelt);
    for (const Case &c : cases) {
        const std::vector<WordSpan> *found = rows.find(c.row);
        EXPECT_EQ(found != nullptr, c.found) << c.name;
        if (found)
            EXPECT_EQ(*found, misspelt) << c.name;
    }
}

TEST(CheckedRows, StoringARowAgainReplacesItsWords) {
    const std::string text = "one two";
    const CheckedRows::Row row{text, 0, 7, {}};
    CheckedRows rows;
    rows.store(row, misspelt);
    rows.store(row, {});
    ASSERT_NE(rows.find(row), nullptr);
    EXPECT_TRUE(rows.find(row)->empty());
    EXPECT_EQ(rows.size(), 1u);
    rows.clear();
    EXPECT_EQ(rows.find(row), nullptr);
}

// Scrolling through a long text stores row after row: the rows kept stay
// bounded, and a row seen again and again (the one being typed in, the ones
// on the screen) outlives those seen once.
TEST(CheckedRows, RowsSeenAgainOutliveRowsSeenOnce) {
    const std::string kept = "kept row";
    const CheckedRows::Row keptRow{kept, 0, 8, {}};
    CheckedRows rows;
    rows.store(keptRow, misspelt);
    std::vector<std::string> once;
    for (std::size_t i = 0; i < 3 * CheckedRows::MaxRows; ++i) {
        once.push_back("row " + std::to_string(i));
        rows.store({once.back(), 0, 4, {}}, {});
        ASSERT_NE(rows.find(keptRow), nullptr) << i;
        EXPECT_LE(rows.size(), CheckedRows::MaxRows);
    }
    EXPECT_EQ(*rows.find(keptRow), misspelt);
    EXPECT_EQ(rows.find({once.front(), 0, 4, {}}), nullptr);
    EXPECT_NE(rows.find({once.back(), 0, 4, {}}), nullptr);
}

} // namespace
