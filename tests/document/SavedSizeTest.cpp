// The file's size as it will be saved, kept through edits: after any run of
// edits, undos and whole-text changes it is what a fresh count of the text
// gives, and where the page holds the text, the size of the bytes a save
// writes.
#include "document/SavedSize.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// What a save would write, when the page holds the text; -1 otherwise.
std::int64_t encodedSize(const TFileCodePage &page, const TRichEdit &doc) {
    std::string out;
    const SplitText text = doc.TextHalves();
    if (Encode(page, doc.Encoding(), {text.first, text.second}, out))
        return -1;
    return std::int64_t(out.size());
}

std::int64_t freshCount(const TFileCodePage &page, const TRichEdit &doc) {
    return SavedMarkLength(page) + SavedLength(page, doc.Encoding(), doc.TextHalves(), 0, size_t(doc.GetTextLen()));
}

// Pieces edits put in: characters of one to four bytes, each byte of them
// alone (so that sequences are cut, joined and made up of stray bytes),
// line breaks and Windows-1251 letters.
const std::vector<std::string> Pieces = {
    "a", "\xC3\xA9", "\xE2\x86\x92", "\xF0\x9F\x98\x80", "\xD3\x99", "\xD0\x9F", "\xE4\xB8\xAD",
    "\xC3", "\xA9", "\xE2", "\x86", "\x92", "\xF0", "\x9F", "\x98", "\x80", "\xFF", "\r\n", "\n", "\r",
    "\xEF\xBB\xBF"};

std::string randomPiece(std::mt19937 &rng) {
    std::string s;
    const int n = int(rng() % 4) + 1;
    for (int k = 0; k < n; ++k)
        s += Pieces[rng() % Pieces.size()];
    return s;
}

struct Pages : ::testing::TestWithParam<std::tuple<const TFileCodePage *, TextEncoding>> {};

// A fixture of each kind of change, then random edits: after each, the
// kept size is the fresh count, and the bytes a save writes where it can.
TEST_P(Pages, KeptSizeAgreesWithAFreshCountAndTheSave) {
    const auto [page, encoding] = GetParam();
    TRichEdit doc;
    doc.SetEncoding(encoding);
    TSavedSize size(doc);
    size.SetPage(*page);
    doc.SetText("\xD0\x9F\xD1\x80\xD0\xB8 \xE2\x86\x92 caf\xC3\xA9 \xF0\x9F\x98\x80\r\n\xD3\x99\xD0\xBB\xD1\x96");
    std::mt19937 rng(7);
    for (int step = 0; step < 600; ++step) {
        const int length = doc.GetTextLen();
        const int pos = length ? int(rng() % unsigned(length + 1)) : 0;
        const int removed = length > pos ? int(rng() % unsigned(std::min(6, length - pos) + 1)) : 0;
        switch (rng() % 10) {
        case 0: doc.Undo(); break;
        case 1: doc.Redo(); break;
        case 2: doc.SetText(doc.Text() + randomPiece(rng)); break;
        case 3: doc.SelectAll(); doc.SetSelText(doc.Text() + randomPiece(rng)); break;
        default:
            doc.SetSelStart(pos);
            doc.SetSelLength(removed);
            doc.SetSelText(randomPiece(rng));
            break;
        }
        // Asked only now and then: several edits may come between two asks.
        if (rng() % 3)
            continue;
        const std::int64_t kept = size.Size();
        ASSERT_EQ(kept, freshCount(*page, doc)) << "step " << step << " text " << ::testing::PrintToString(doc.Text());
        if (const std::int64_t saved = encodedSize(*page, doc); saved >= 0) {
            ASSERT_EQ(kept, saved) << "step " << step;
        }
    }
}

std::string pageName(const ::testing::TestParamInfo<Pages::ParamType> &info) {
    std::string name(std::get<0>(info.param)->key);
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name + (std::get<1>(info.param) == TextEncoding::Utf8 ? "_FromUtf8" : "_From1251");
}

INSTANTIATE_TEST_SUITE_P(EveryPage, Pages,
                         ::testing::Combine(::testing::ValuesIn(FileCodePages()),
                                            ::testing::Values(TextEncoding::Utf8, TextEncoding::Windows1251)),
                         pageName);

// The count over a text the page holds is what a save writes, character by
// character: a table of texts where the page's bytes differ from the text's.
TEST(SavedLength, IsTheSizeOfTheSavedBytes) {
    const std::string utf8Texts[] = {"", "abc", "\xD0\x9F\xD1\x80\xD0\xB8", "\xE2\x86\x92\xF0\x9F\x98\x80\xE4\xB8\xAD",
                                     "caf\xC3\xA9\r\n\xD3\x99"};
    for (const TFileCodePage *page : FileCodePages()) {
        for (const std::string &text : utf8Texts) {
            for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Windows1251}) {
                std::string out;
                if (Encode(*page, encoding, {text}, out))
                    continue;
                EXPECT_EQ(SavedMarkLength(*page) + SavedLength(*page, encoding, SplitText(text), 0, text.size()),
                          std::int64_t(out.size()))
                    << page->key << " " << ::testing::PrintToString(text);
            }
        }
    }
}

// Stops part the text where the parts' counts add up to the whole's,
// whatever stands around them: a text of stray and cut sequences split at
// every stop, in two pieces joined at every place.
TEST(SavedLength, PartsAtStopsAddUpToTheWhole) {
    const std::string text = "\x80\x80\x80\x80\xE2\x86\xF0\x9F\x98\x80\x9F\xC3\xA9\xA9x\xF4\x90\x80\x80\xED\xA0\x80";
    const TFileCodePage *utf16 = nullptr;
    for (const TFileCodePage *page : FileCodePages())
        if (page->utf16 != Utf16Order::None)
            utf16 = page;
    ASSERT_NE(utf16, nullptr);
    for (const TFileCodePage *page : {&Windows1251Page(), utf16}) {
        for (size_t join = 0; join <= text.size(); ++join) {
            const SplitText split(std::string_view(text).substr(0, join), std::string_view(text).substr(join));
            const std::int64_t whole = SavedLength(*page, TextEncoding::Utf8, SplitText(text), 0, text.size());
            EXPECT_EQ(SavedLength(*page, TextEncoding::Utf8, split, 0, text.size()), whole) << join;
            for (size_t at = 0; at <= text.size(); ++at) {
                const size_t stop = SavedLengthStop(split, at, at % 2 == 0);
                EXPECT_EQ(SavedLength(*page, TextEncoding::Utf8, split, 0, stop) +
                              SavedLength(*page, TextEncoding::Utf8, split, stop, text.size()),
                          whole)
                    << "join " << join << " stop " << stop;
            }
        }
    }
}

} // namespace
