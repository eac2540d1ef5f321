// The match count on a worker: the result, its pieces, and edits that come
// while it runs.
#include "editor/RichEdit.h"
#include "codepage/ByteSearch.h"
#include "search/MatchCounter.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MatchCounter, CountsATextOfManyPiecesAndStartsAgainAfterAnEdit) {
    TRichEdit edit;
    // Over two pieces, with a match across the first boundary.
    std::string text(size_t(TMatchCounter::PieceSize) * 2 + 1000, 'x');
    const std::string what = "\xC0\xC1";
    for (size_t at : {size_t(5), size_t(TMatchCounter::PieceSize) - 1, size_t(TMatchCounter::PieceSize) * 2 + 10})
        text.replace(at, what.size(), what);
    edit.SetText(text);
    TMatchCounter counter(edit);
    int told = 0;
    counter.OnChange = [&] { ++told; };
    counter.Start(what, 0);
    EXPECT_TRUE(counter.Active());
    counter.WaitForResult();
    ASSERT_TRUE(counter.Result().has_value());
    EXPECT_EQ(*counter.Result(), 3);
    EXPECT_GE(told, 2); // counting, then the result

    // Case-blind: the lower-case pair counts too.
    edit.SetSelStart(100);
    edit.SetSelText("\xE0\xE1");
    counter.TextChanged();
    EXPECT_FALSE(counter.Result().has_value()) << "the old count is not the new text's";
    counter.WaitForResult();
    EXPECT_EQ(*counter.Result(), 4);
    counter.Start(what, stMatchCase);
    counter.WaitForResult();
    EXPECT_EQ(*counter.Result(), 3);

    counter.Stop();
    EXPECT_FALSE(counter.Active());
    EXPECT_FALSE(counter.Result().has_value());
}

TEST(MatchCounter, AnEditWhileAPieceIsCountedDropsItsResult) {
    TRichEdit edit;
    edit.SetText(std::string(size_t(TMatchCounter::PieceSize) * 3, 'a'));
    TMatchCounter counter(edit);
    counter.Start("b", 0);
    // The first piece is out; the text changes under it.
    edit.SetSelStart(0);
    edit.SetSelText("b");
    counter.TextChanged();
    counter.WaitForResult();
    EXPECT_EQ(*counter.Result(), 1);
}

} // namespace
