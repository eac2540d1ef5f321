// A UTF-8 document in the view: the caret and every edit go over whole
// characters as the user sees them, and typed text goes in as UTF-8.
#include "ViewFixture.h"

#include <QTextBoundaryFinder>

#include <random>
#include <string>
#include <vector>

namespace {

std::string utf8(const std::u32string &text) {
    const QByteArray bytes = QString::fromUcs4(text.data(), qsizetype(text.size())).toUtf8();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

class Utf8View : public ViewFixture {
protected:
    // The grapheme boundaries of the text, as byte offsets.
    static std::vector<int> boundaries(const std::string &bytes) {
        const QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
        std::vector<int> out{0};
        while (finder.toNextBoundary() > 0)
            out.push_back(int(text.left(finder.position()).toUtf8().size()));
        return out;
    }
};

// Right and Left step from boundary to boundary: an emoji, a flag, a letter
// with its combining accent, a CJK sign and a CR LF are each one step.
TEST_F(Utf8View, CaretStepsOverWholeCharacters) {
    // a 😀 b 🇰🇿 e+U+0301 中 ә CR LF x
    const std::string text = "a\xF0\x9F\x98\x80" "b\xF0\x9F\x87\xB0\xF0\x9F\x87\xBF" "e\xCC\x81\xE4\xB8\xAD\xD3\x99\r\nx";
    loadUtf8(text);
    const std::vector<int> expected = {0, 1, 5, 6, 14, 17, 20, 22, 24, 25};
    view.setSelection(0, 0);
    for (size_t i = 1; i < expected.size(); ++i) {
        press(Qt::Key_Right);
        EXPECT_EQ(view.position(), expected[i]) << i;
    }
    for (size_t i = expected.size() - 1; i-- > 0;) {
        press(Qt::Key_Left);
        EXPECT_EQ(view.position(), expected[i]) << i;
    }
    // Shift+Right takes the emoji whole; End and Home stop at the line's ends.
    view.setSelection(1, 1);
    press(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(view.anchor(), 1);
    EXPECT_EQ(view.position(), 5);
    press(Qt::Key_End);
    EXPECT_EQ(view.position(), 22);
    press(Qt::Key_Home);
    EXPECT_EQ(view.position(), 0);
}

TEST_F(Utf8View, BackspaceAndDeleteTakeWholeCharacters) {
    const std::string emoji = "\xF0\x9F\x98\x80", flag = "\xF0\x9F\x87\xB0\xF0\x9F\x87\xBF", accented = "e\xCC\x81";
    loadUtf8("a" + emoji + flag + accented + "z");
    view.setSelection(5, 5);
    press(Qt::Key_Backspace);
    EXPECT_EQ(doc.text(), "a" + flag + accented + "z");
    EXPECT_EQ(view.position(), 1);
    press(Qt::Key_Delete);
    EXPECT_EQ(doc.text(), "a" + accented + "z");
    press(Qt::Key_Delete);
    EXPECT_EQ(doc.text(), "az");
}

// Typed text goes in as UTF-8, whatever its characters: nothing becomes "?".
TEST_F(Utf8View, TypedTextGoesInAsUtf8) {
    loadUtf8("");
    for (const QString &s : {QStringLiteral("→"), QStringLiteral("≈"), QStringLiteral("é"), QStringLiteral("😀"),
                             QStringLiteral("ә"), QStringLiteral("中"), QStringLiteral("Я")})
        press(0, Qt::NoModifier, s);
    EXPECT_EQ(doc.text(), "→≈é😀ә中Я");
    EXPECT_EQ(view.position(), doc.length());
}

// A click lands on a boundary next to the character clicked, never inside
// one; a byte in no valid sequence is a character of its own.
TEST_F(Utf8View, ClicksLandOnCharacterBoundaries) {
    const std::string text = "Д\xE2\x86\x92\xF0\x9F\x98\x80\xFF\xE4\xB8\xADz";
    loadUtf8(text);
    const std::vector<int> starts = {0, 2, 5, 9, 10, 13};
    for (size_t i = 0; i + 1 < starts.size(); ++i) {
        const QRect a = view.caretRect(starts[i]), b = view.caretRect(starts[i + 1]);
        ASSERT_TRUE(a.isValid() && b.isValid());
        EXPECT_LT(a.x(), b.x()) << "each character has a width of its own: " << i;
        click(QPoint(a.x() + 1, a.center().y()));
        EXPECT_EQ(view.position(), starts[i]) << i;
        click(QPoint(b.x() - 1, a.center().y()));
        EXPECT_EQ(view.position(), starts[i + 1]) << i;
    }
}

// Rows of a wrapped line and pieces of a long unwrapped one part at
// character boundaries: every caret place a vertical move or a click
// reaches is one, and each row is laid out within the view's width.
TEST_F(Utf8View, LongLinesWrapAndScrollOnCharacterBoundaries) {
    std::string line;
    while (line.size() < 3 * 4096)
        line += "Я→😀 中ab ";
    loadUtf8(line + "\n" + line);
    const auto onBoundary = [&](int pos) { return pos == doc.length() || (doc.byteAt(pos) & 0xC0) != 0x80; };
    for (const bool wrap : {true, false}) {
        SCOPED_TRACE(wrap ? "wrapped" : "unwrapped");
        view.setWordWrap(wrap);
        view.setSelection(0, 0);
        for (int i = 0; i < 40; ++i) {
            press(i % 7 == 3 ? Qt::Key_End : Qt::Key_Down);
            ASSERT_TRUE(onBoundary(view.position())) << view.position();
            const QRect r = view.caretRect(view.position());
            ASSERT_TRUE(r.isValid());
            if (wrap)
                EXPECT_LE(r.x(), view.viewport()->width());
            click(QPoint(r.x() + 3, r.center().y()));
            ASSERT_TRUE(onBoundary(view.position())) << view.position();
        }
    }
}

// A long line is measured in pieces without a layout; a Russian line in
// UTF-8 reaches exactly as far as the same line in Windows-1251.
TEST_F(Utf8View, ALongRussianLineIsAsWideInEitherEncoding) {
    std::string win, inUtf8;
    for (int i = 0; win.size() < 5000; ++i) {
        win += "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0 \xB8\xE6 "; // Привет, мир ёж
        inUtf8 += "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80 \xD1\x91\xD0\xB6 ";
    }
    view.setFont(QFont("DejaVu Sans", 10)); // letters of different widths
    view.setWordWrap(false);
    load(win);
    view.setSelection(doc.length(), doc.length());
    const int oneByteX = view.caretRect(doc.length()).x();
    loadUtf8(inUtf8);
    view.setSelection(doc.length(), doc.length());
    EXPECT_EQ(view.caretRect(doc.length()).x(), oneByteX);
}

// A double click takes the word under it, whatever script it is in.
TEST_F(Utf8View, DoubleClickTakesAWholeWord) {
    const std::string text = "😀 әліпби 中文 café";
    loadUtf8(text);
    const struct {
        std::string word;
    } words[] = {{"әліпби"}, {"café"}};
    for (const auto &w : words) {
        const int at = int(text.find(w.word));
        const QPoint p = pointOf(at + 2);
        mouse(QEvent::MouseButtonPress, p);
        mouse(QEvent::MouseButtonRelease, p);
        mouse(QEvent::MouseButtonDblClick, p);
        mouse(QEvent::MouseButtonRelease, p);
        EXPECT_EQ(view.anchor(), at) << w.word;
        EXPECT_EQ(view.position(), at + int(w.word.size())) << w.word;
    }
}

// Random keys over a document of characters that are each one grapheme,
// against a model of code points: the bytes are always the model's and the
// caret and the selection stand where the model's do.
TEST_F(Utf8View, RandomEditingAgreesWithAModelOfCodePoints) {
    const std::u32string alphabet = U"aZ →≈é😀ә中Я\xFF";
    std::mt19937 random(36);
    for (int round = 0; round < 6; ++round) {
        std::u32string model;
        for (int i = 0; i < 30; ++i)
            model += alphabet[random() % alphabet.size()];
        // U+00FF stands for a byte in no valid sequence, kept as it is.
        auto bytesOf = [](const std::u32string &m) {
            std::string out;
            for (char32_t c : m)
                out += c == 0xFF ? std::string("\xFF") : utf8(std::u32string(1, c));
            return out;
        };
        loadUtf8(bytesOf(model));
        size_t caret = 0, anchor = 0;
        view.setSelection(0, 0);
        auto at = [&](size_t n) { return int(bytesOf(model.substr(0, n)).size()); };
        for (int step = 0; step < 250; ++step) {
            const size_t from = std::min(caret, anchor), to = std::max(caret, anchor);
            switch (random() % 8) {
            case 0:
                press(Qt::Key_Left);
                caret = anchor = from == to ? (caret ? caret - 1 : 0) : from;
                break;
            case 1:
                press(Qt::Key_Right);
                caret = anchor = from == to ? std::min(model.size(), caret + 1) : to;
                break;
            case 2:
                press(Qt::Key_Left, Qt::ShiftModifier);
                caret = caret ? caret - 1 : 0;
                break;
            case 3:
                press(Qt::Key_Right, Qt::ShiftModifier);
                caret = std::min(model.size(), caret + 1);
                break;
            case 4:
                press(Qt::Key_Backspace);
                if (from != to) {
                    model.erase(from, to - from);
                    caret = anchor = from;
                } else if (caret > 0) {
                    model.erase(caret - 1, 1);
                    caret = anchor = caret - 1;
                }
                break;
            case 5:
                press(Qt::Key_Delete);
                if (from != to) {
                    model.erase(from, to - from);
                    caret = anchor = from;
                } else if (caret < model.size()) {
                    model.erase(caret, 1);
                }
                break;
            default: {
                char32_t c = alphabet[random() % alphabet.size()];
                if (c == 0xFF)
                    c = U'ж';
                press(0, Qt::NoModifier, QString::fromUcs4(&c, 1));
                model.replace(from, to - from, 1, c);
                caret = anchor = from + 1;
                break;
            }
            }
            ASSERT_EQ(doc.text(), bytesOf(model)) << "round " << round << " step " << step;
            ASSERT_EQ(view.position(), at(caret)) << "round " << round << " step " << step;
            ASSERT_EQ(view.anchor(), at(anchor)) << "round " << round << " step " << step;
            ASSERT_TRUE(doc.check());
        }
    }
}

} // namespace
