// The notice before a change: every kind of change is heard first with the
// text as it was and the bytes about to go, then after as ever.
#include "text/LineBreaks.h"
#include "text/TextDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct Heard {
    std::string text; // the whole text when the notice came
    int position, removed;
    bool operator==(const Heard &) const = default;
};

struct Case {
    const char *name;
    std::function<void(TextDocument &)> change;
    int position, removed; // what the notice before says, over "abc\r\ndef"
};

class BeforeChange : public ::testing::TestWithParam<Case> {};

TEST_P(BeforeChange, IsHeardWithTheTextAsItWas) {
    TextDocument doc;
    doc.adopt("abc\r\ndef");
    doc.replace(1, 1, "XY"); // something to undo
    doc.undo();
    std::vector<Heard> before;
    std::vector<std::string> after;
    const int id = doc.addBeforeChangeListener([&](int position, int removed) {
        before.push_back({doc.text(), position, removed});
    });
    doc.addListener([&](const TextChange &) { after.push_back(doc.text()); });
    GetParam().change(doc);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0], (Heard{"abc\r\ndef", GetParam().position, GetParam().removed}));
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0], doc.text());

    doc.removeListener(id);
    doc.replace(0, 0, "z");
    EXPECT_EQ(before.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, BeforeChange,
    ::testing::Values(Case{"Insert", [](TextDocument &d) { d.replace(8, 0, "!"); }, 8, 0},
                      Case{"Replace", [](TextDocument &d) { d.replace(2, 3, "-"); }, 2, 3},
                      // The range is brought out of the CR LF before it is told.
                      Case{"IntoACrLf", [](TextDocument &d) { d.replace(4, 0, "x"); }, 3, 0},
                      Case{"Redo", [](TextDocument &d) { d.redo(); }, 1, 1},
                      Case{"ReplaceAll", [](TextDocument &d) { d.replaceAll("new"); }, 0, 8},
                      Case{"Adopt", [](TextDocument &d) { d.adopt("new"); }, 0, 8},
                      Case{"Clear", [](TextDocument &d) { d.clear(); }, 0, 8},
                      Case{"LineBreaks", [](TextDocument &d) { d.setLineBreak(LineBreak::Lf); }, 0, 8},
                      Case{"MapBytes",
                           [](TextDocument &d) {
                               TextDocument::ByteTable upper{};
                               for (int b = 0; b < 256; ++b)
                                   upper[size_t(b)] = (unsigned char)(b >= 'a' && b <= 'z' ? b - 32 : b);
                               d.mapBytes(upper);
                           },
                           0, 8},
                      Case{"Rewrite",
                           [](TextDocument &d) {
                               d.rewrite([](SplitText, std::string &out) {
                                   out = "ABC\r\nDEFG";
                                   return false;
                               });
                           },
                           0, 8}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

// Undoing a whole-text change is heard as one too.
TEST(BeforeChangeWhole, UndoOfAWholeTextChange) {
    TextDocument doc;
    doc.adopt("abc");
    doc.replaceAll("longer text");
    std::vector<Heard> before;
    doc.addBeforeChangeListener([&](int position, int removed) { before.push_back({doc.text(), position, removed}); });
    doc.undo();
    EXPECT_EQ(before, (std::vector<Heard>{{"longer text", 0, 11}}));
}

} // namespace
