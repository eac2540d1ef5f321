// UTF-16 positions of a UTF-8 document, kept through edits: after any run
// of edits, at any character boundary, the units before it are those of the
// decoded text, and the way back gives the boundary again.
#include "codepage/DocumentText.h"
#include "editor/Utf16Offsets.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Characters of one to four bytes, stray and cut sequences.
const std::vector<std::string> Pieces = {"a", " ", "\xD0\x9F", "\xE2\x86\x92", "\xF0\x9F\x98\x80", "\xE4\xB8\xAD",
                                         "\x80", "\xE2\x86", "\xF0\x9F", "\xFF", "\r\n", "\xC3"};

std::string randomText(std::mt19937 &rng, int pieces) {
    std::string s;
    for (int k = 0; k < pieces; ++k)
        s += Pieces[rng() % Pieces.size()];
    return s;
}

// The decoded text's units before byte offset p, when a character starts
// there (the text decodes as its two parts do); -1 otherwise.
int unitsBefore(const std::string &text, const QString &whole, int p) {
    const QString before = DecodeText(TextEncoding::Utf8, std::string_view(text).substr(0, size_t(p)));
    const QString after = DecodeText(TextEncoding::Utf8, std::string_view(text).substr(size_t(p)));
    return before + after == whole ? int(before.size()) : -1;
}

TEST(Utf16Offsets, FollowTheTextThroughEdits) {
    std::mt19937 rng(3);
    TextDocument doc;
    doc.setEncoding(TextEncoding::Utf8);
    // Longer than a checkpoint's step, so that marks are made and moved.
    doc.adopt(randomText(rng, 40000));
    Utf16Offsets offsets(doc);
    EXPECT_EQ(offsets.unitCount(), int(DecodeText(TextEncoding::Utf8, doc.text()).size()));
    for (int round = 0; round < 12; ++round) {
        // A few edits, anywhere, then questions.
        for (int k = 0; k < 3; ++k) {
            const int pos = int(rng() % unsigned(doc.length() + 1));
            const int removed = std::min(doc.length() - pos, int(rng() % 9));
            if (round == 5 && k == 0)
                doc.undo();
            else
                doc.replace(pos, removed, randomText(rng, int(rng() % 4)), EditKind::Other);
        }
        const std::string text = doc.text();
        const QString whole = DecodeText(TextEncoding::Utf8, text);
        for (int k = 0; k < 40; ++k) {
            const int bytes = k == 0 ? int(text.size()) : int(rng() % (text.size() + 1));
            const int units = unitsBefore(text, whole, bytes);
            if (units < 0)
                continue;
            ASSERT_EQ(offsets.unitsAt(bytes), units) << "round " << round << " byte " << bytes;
            ASSERT_EQ(offsets.bytesAt(units), bytes) << "round " << round << " units " << units;
        }
        ASSERT_EQ(offsets.unitCount(), int(whole.size())) << round;
    }
}

// The second unit of a pair is held by the pair: its start comes back.
TEST(Utf16Offsets, TheSecondHalfOfAPairIsThePairsStart) {
    TextDocument doc;
    doc.setEncoding(TextEncoding::Utf8);
    doc.adopt("a\xF0\x9F\x98\x80" "b");
    Utf16Offsets offsets(doc);
    const std::vector<int> bytesOfUnit = {0, 1, 1, 5, 6, 6};
    for (int u = 0; u < int(bytesOfUnit.size()); ++u)
        EXPECT_EQ(offsets.bytesAt(u), bytesOfUnit[size_t(u)]) << u;
    EXPECT_EQ(offsets.unitCount(), 4);
    // A Windows-1251 document counts bytes.
    doc.setEncoding(TextEncoding::Windows1251);
    EXPECT_EQ(offsets.unitCount(), 6);
    EXPECT_EQ(offsets.bytesAt(3), 3);
}

} // namespace
