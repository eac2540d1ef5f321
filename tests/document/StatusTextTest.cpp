/*
 * Checks the helpers that turn numbers into status bar texts: digits are grouped in threes from
 * the right, and the size and caret texts are built without a form.
 */
#include "document/StatusText.h"

#include <gtest/gtest.h>

TEST(StatusText, GroupThousands) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"0", "0"},
        {"12", "12"},
        {"999", "999"},
        {"1000", "1 000"},
        {"12345", "12 345"},
        {"100000", "100 000"},
        {"123456", "123 456"},
        {"1234567", "1 234 567"},
        {"2147483632", "2 147 483 632"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(GroupThousands(in), out) << in;
}

// CaretPanelText takes line and column from zero and shows them from one, so (9, 41) reads "10:
// 42".
TEST(StatusText, PanelTexts) {
    EXPECT_EQ(SizePanelText(0).toStdString(), "0 bytes");
    EXPECT_EQ(SizePanelText(999).toStdString(), "999 bytes");
    EXPECT_EQ(SizePanelText(1000).toStdString(), "1 000 bytes");
    EXPECT_EQ(SizePanelText(1234567).toStdString(), "1 234 567 bytes");
    EXPECT_EQ(CaretPanelText(0, 0), "1: 1");
    EXPECT_EQ(CaretPanelText(2, 0), "3: 1");
    EXPECT_EQ(CaretPanelText(9, 41), "10: 42");
}
