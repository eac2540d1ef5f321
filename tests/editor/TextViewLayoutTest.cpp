#include "ViewFixture.h"

#include <QScrollBar>

namespace {

class TextViewLayout : public ViewFixture, public ::testing::WithParamInterface<bool> {};

// Every position on the screen maps to a caret rectangle, and the point in
// that rectangle maps back to the position.
TEST_P(TextViewLayout, CaretRectAndPositionAtRoundTrip) {
    std::string text = "short\r\n\r\n";
    for (int i = 0; i < 30; ++i)
        text += "word" + std::to_string(i) + " ";
    text += "\r\nlast\tline";
    load(text);
    view.setWordWrap(GetParam());
    int rows = 0;
    int lastTop = -1;
    for (int p = 0; p <= doc.length(); p = doc.clampPosition(p + 1) == p ? p + 2 : p + 1) {
        p = doc.clampPosition(p);
        const QRect r = view.caretRect(p);
        ASSERT_TRUE(r.isValid()) << p;
        if (r.top() != lastTop)
            ++rows, lastTop = r.top();
        const int back = view.positionAt(QPoint(r.x() + 1, r.center().y()));
        // The end of a wrapped row and the start of the next are one place
        // apart; a click right of a row's last character stays on it.
        const int lineEnd = doc.lineEnd(doc.lineOf(p));
        if (back != p)
            EXPECT_TRUE(GetParam() && p < lineEnd) << "position " << p << " came back as " << back;
        else
            EXPECT_EQ(back, p);
        if (p == doc.length())
            break;
    }
    if (GetParam())
        EXPECT_GT(rows, 5) << "the long line wraps";
    else
        EXPECT_EQ(rows, 4);
}

INSTANTIATE_TEST_SUITE_P(Wrap, TextViewLayout, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? std::string("On") : std::string("Off"); });

class TextViewWrap : public ViewFixture {};

TEST_F(TextViewWrap, WrappedRowsStartAfterABlankAndEndAndHomeStayOnTheRow) {
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "abcd ";
    load(text);
    view.setWordWrap(true);
    view.setSelection(0, 0);
    press(Qt::Key_End);
    const int end = view.position();
    EXPECT_LT(end, doc.length());
    EXPECT_EQ(doc.byteAt(end), ' ');
    EXPECT_EQ(view.caretRect(end).top(), view.caretRect(0).top());
    press(Qt::Key_Down);
    press(Qt::Key_Home);
    EXPECT_EQ(view.position(), end + 1);
    EXPECT_GT(view.caretRect(end + 1).top(), view.caretRect(0).top());
}

// A document with a long paragraph line among short ones.
std::string paragraphText() {
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    for (int i = 0; i < 400; ++i)
        text += "word ";
    text += "\r\n";
    for (int i = 0; i < 100; ++i)
        text += "tail " + std::to_string(i) + "\r\n";
    return text;
}

// Switching wrap keeps the caret's row where it was on the screen.
TEST_P(TextViewLayout, SwitchingWrapKeepsTheCaretsRowOnTheScreen) {
    load(paragraphText());
    view.setWordWrap(GetParam());
    const int caret = doc.lineStart(100) + 1500;
    view.setSelection(caret, caret);
    view.ensureCaretVisible();
    view.scrollLines(3);
    const QRect before = view.caretRect(caret);
    ASSERT_TRUE(before.isValid());
    view.setWordWrap(!GetParam());
    const QRect after = view.caretRect(caret);
    ASSERT_TRUE(after.isValid());
    EXPECT_EQ(after.top(), before.top());
    EXPECT_GE(after.x(), 0);
    EXPECT_LT(after.right(), view.viewport()->width());
}

// A caret out of view is brought into view.
TEST_P(TextViewLayout, SwitchingWrapBringsAHiddenCaretIntoView) {
    load(paragraphText());
    view.setWordWrap(GetParam());
    const int caret = doc.lineStart(100) + 1500;
    view.setSelection(caret, caret);
    view.scrollLines(-1000);
    ASSERT_FALSE(view.caretRect(caret).isValid() && view.caretRect(caret).x() < view.viewport()->width());
    view.setWordWrap(!GetParam());
    const QRect after = view.caretRect(caret);
    ASSERT_TRUE(after.isValid());
    EXPECT_GE(after.x(), 0);
    EXPECT_LT(after.right(), view.viewport()->width());
}

// A line of 5 MB: moving to its end and typing there lays out and measures
// only what is around the caret.
class TextViewLongLine : public ViewFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(TextViewLongLine, EditingAtTheEndStaysLocal) {
    std::string text;
    text.reserve(5'000'000);
    while (text.size() < 5'000'000)
        text += "lorem ipsum dolor sit amet ";
    load(text);
    view.setWordWrap(GetParam());
    view.finishIdleWork();
    press(Qt::Key_End, Qt::ControlModifier);
    ASSERT_EQ(view.position(), doc.length());
    view.viewport()->grab();
    const long long laid = view.laidOutCharacters();
    const long long measured = view.measuredCharacters();
    type("xyz");
    press(Qt::Key_Backspace);
    press(Qt::Key_Left);
    press(Qt::Key_PageUp);
    press(Qt::Key_End);
    view.viewport()->grab();
    EXPECT_EQ(doc.length(), static_cast<int>(text.size()) + 2);
    EXPECT_LT(view.laidOutCharacters() - laid, 100'000);
    EXPECT_LT(view.measuredCharacters() - measured, 100'000);
    EXPECT_TRUE(view.caretRect(view.position()).isValid());
    // What is on the screen is a small part of the line.
    for (const auto &run : view.visibleRuns())
        EXPECT_LT(run.end - run.start, 10'000);
}

TEST_F(TextViewWrap, AnEditedLongLineWrapsAsIfWrappedAfresh) {
    std::string text;
    while (text.size() < 200'000)
        text += "alpha beta gamma delta ";
    load(text);
    view.setWordWrap(true);
    view.finishIdleWork();
    // An edit in the middle: the breaks after it are computed again only
    // until they meet the old ones.
    view.setSelection(100'000, 100'000);
    type("x");
    view.setSelection(120'000, 120'000);
    type("long inserted words ");
    view.setSelection(130'000, 130'005);
    press(Qt::Key_Delete);
    view.setSelection(150'000, 150'000);
    view.ensureCaretVisible();
    const QRect edited = view.caretRect(150'000);
    std::vector<TextView::VisibleRun> runs = view.visibleRuns();

    TextDocument fresh;
    fresh.adopt(doc.text());
    TextView other(fresh);
    other.setFont(view.font());
    other.resize(view.size());
    other.show();
    other.setWordWrap(true);
    other.setSelection(150'000, 150'000);
    other.ensureCaretVisible();
    EXPECT_EQ(other.caretRect(150'000), edited);
    ASSERT_EQ(other.visibleRuns().size(), runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(other.visibleRuns()[i].start, runs[i].start);
        EXPECT_EQ(other.visibleRuns()[i].end, runs[i].end);
    }
}

TEST_P(TextViewLongLine, ABreakTypedNearTheEndCutsTheLineWithoutMeasuringItAgain) {
    std::string text;
    while (text.size() < 3'000'000)
        text += "lorem ipsum\tdolor sit amet ";
    load(text);
    view.setWordWrap(GetParam());
    view.finishIdleWork();
    view.setSelection(doc.length() - 100, doc.length() - 100);
    view.ensureCaretVisible();
    view.viewport()->grab();
    const long long measured = view.measuredCharacters();
    press(Qt::Key_Return, Qt::NoModifier, "\r");
    press(Qt::Key_Up);
    press(Qt::Key_End);
    view.viewport()->grab();
    EXPECT_EQ(doc.lineCount(), 2);
    EXPECT_EQ(view.position(), doc.lineEnd(0));
    EXPECT_LT(view.measuredCharacters() - measured, 100'000);

    // The first line's end is where a view made afresh puts it.
    TextDocument fresh;
    fresh.adopt(doc.text());
    TextView other(fresh);
    other.setFont(view.font());
    other.resize(view.size());
    other.show();
    other.setWordWrap(GetParam());
    other.setSelection(view.position(), view.position());
    other.ensureCaretVisible();
    view.ensureCaretVisible();
    auto caretX = [](TextView &v) { return v.caretRect(v.position()).x() + v.horizontalScrollBar()->value(); };
    EXPECT_NEAR(caretX(other), caretX(view), 1);
    auto caretRun = [](TextView &v) {
        for (const auto &run : v.visibleRuns())
            if (run.start <= v.position() && v.position() <= run.end)
                return std::pair(run.start, run.end);
        return std::pair(-1, -1);
    };
    if (GetParam())
        EXPECT_EQ(caretRun(other), caretRun(view));
}

INSTANTIATE_TEST_SUITE_P(Wrap, TextViewLongLine, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? std::string("On") : std::string("Off"); });

// Wrapping sums the advances of single characters; the caret is placed by
// the row's text layout. For every byte, in both display fonts, a row of it
// breaks where the laid-out text reaches the wrap width.
TEST_F(TextViewWrap, WrapAndCaretMeasureEveryByteAlike) {
    const std::pair<const char *, bool> fonts[] = {{"DejaVu Sans Mono", true}, {"DejaVu Sans", false}};
    view.setWordWrap(true);
    const int width = view.viewport()->width() - 8; // the wrap width: the viewport less its margins
    for (const auto &[family, fixedPitch] : fonts) {
        view.setFont(QFont(family, 10));
        for (int b = 0; b < 256; ++b) {
            if (b == '\r' || b == '\n' || b == '\t' || b == ' ')
                continue;
            load(std::string(300, static_cast<char>(b)));
            const int rowEnd = view.visibleRuns().front().end;
            // Caret rectangles are whole pixels: each x is off by up to one.
            const qreal x0 = view.caretRect(0).x();
            // The layout's x of the row's last caret place and of one
            // character more.
            const qreal one = view.caretRect(1).x() - x0;
            const qreal filled = view.caretRect(rowEnd - 1).x() - x0 + one;
            if (one == 0) {
                EXPECT_EQ(rowEnd, 300) << family << " byte " << b;
                continue;
            }
            EXPECT_LE(filled, width + 3) << family << " byte " << b << ": the row overflows";
            if (rowEnd < 300)
                EXPECT_GT(filled + one, width - 3) << family << " byte " << b << ": another would have fit";
        }
    }
}

} // namespace
