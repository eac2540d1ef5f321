// Random runs of edits, undos and redos on small documents in each line-break
// style, with mixed breaks, checked after every step against a plain string
// that is rebuilt from scratch: whole snapshots for undo, a naive scan for
// lines, a save point as the depth of the undo list.

#include "text/LineBreaks.h"
#include "text/TextDocument.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Model the document is held to. undo and undoStyle grow and shrink together, as do redo and
// redoStyle. Since each step keeps a full copy of the text, undoing never depends on positions
// being worked out correctly.
struct Reference {
    std::string text;
    LineBreak style = LineBreak::CrLf;
    bool modified = false;
    std::vector<std::string> undo; // the text before each step
    std::vector<std::string> redo; // the text after each undone step
    // The style a whole-text step set aside (-1: a step that leaves it).
    std::vector<int> undoStyle, redoStyle;
    int savedDepth = 0; // the undo list's size at the saved text, -1 for none
    // What the last edit was, for merging.
    EditKind lastKind = EditKind::Other;
    // Typing merges by lastEnd, the end of the inserted bytes; Delete and Backspace merge by
    // lastPos, the start of the edit.
    int lastPos = 0;
    int lastEnd = 0;
    bool mergeOpen = false;
    int groupDepth = 0;

    std::string br() const { return std::string(lineBreakBytes(style)); }

    // Rewrites each CR LF, lone CR and lone LF as one break of the current style. The pair is
    // tested first, so "\r\r\n\n" gives three breaks, not four.
    std::string convert(const std::string &in) const {
        std::string out;
        for (size_t i = 0; i < in.size(); ++i) {
            if (in[i] == '\r' && i + 1 < in.size() && in[i + 1] == '\n') {
                out += br();
                ++i;
            } else if (in[i] == '\r' || in[i] == '\n') {
                out += br();
            } else {
                out += in[i];
            }
        }
        return out;
    }

    // Limits pos to the text and moves it in front of a CR LF it would split: in "ab\r\ncd", 3
    // becomes 2 while 4 stays.
    int clamp(int pos) const {
        pos = std::clamp(pos, 0, int(text.size()));
        if (pos > 0 && pos < int(text.size()) && text[pos - 1] == '\r' && text[pos] == '\n')
            --pos;
        return pos;
    }

    bool mixed() const {
        int kinds[3] = {};
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                kinds[0] = 1, ++i;
            else if (text[i] == '\n')
                kinds[1] = 1;
            else if (text[i] == '\r')
                kinds[2] = 1;
        }
        return kinds[0] + kinds[1] + kinds[2] > 1;
    }

    // Must run after the undo list has its new size. A savedDepth of -1 matches no size, so the
    // text then stays modified until the next save.
    void settle() { modified = int(undo.size()) != savedDepth; }
    // Takes the text and style as they are now, so it has to be called before either is changed.
    void push(bool whole = false) {
        undo.push_back(text);
        undoStyle.push_back(whole ? int(style) : -1);
    }
    void dropRedo() {
        if (redo.empty())
            return;
        redo.clear();
        redoStyle.clear();
        // The saved text was among the steps just dropped. With a save at depth 3 and undo back to
        // 1, two new edits would reach depth 3 again and wrongly pass for the saved text.
        if (savedDepth > int(undo.size()))
            savedDepth = -1;
    }

    static bool hasBreak(const std::string &s) { return s.find_first_of("\r\n") != std::string::npos; }

    void replace(int pos, int len, const std::string &bytes, EditKind kind) {
        pos = clamp(pos);
        // A negative length counts as zero, and the end is clamped like the start. In "ab\r\ncd",
        // position 3 with length 1 becomes 2 to 2 and removes nothing.
        const int end = std::max(pos, clamp(pos + std::max(len, 0)));
        const std::string in = convert(bytes);
        // An edit that does nothing returns before the redo list or the merge state is touched.
        if (end == pos && in.empty())
            return;
        const std::string removed = text.substr(pos, end - pos);
        const bool breaks = hasBreak(removed) || hasBreak(in);
        bool merge = false;
        // Only an unbroken run of one kind merges: typing goes on where the last insertion ended,
        // Delete stays at its position, and Backspace ends where the last one began. Removing 4 to
        // 5 sets lastPos to 4, so removing 3 to 4 joins that step.
        if (groupDepth == 0 && mergeOpen && kind == lastKind && kind != EditKind::Other && !breaks) {
            if (kind == EditKind::Typing)
                merge = removed.empty() && pos == lastEnd;
            else if (kind == EditKind::Delete)
                merge = in.empty() && pos == lastPos;
            else if (kind == EditKind::Backspace)
                merge = in.empty() && end == lastPos;
        }
        if (!redo.empty()) {
            // Has to come before push(). With a save at depth 3 and two steps left, pushing first
            // would make the size 3, and the lost save point would look reached.
            dropRedo();
            merge = false;
        }
        // The first edit in a group that changes something pushes the snapshot; later ones add
        // none, so a single undo takes back the whole group.
        if (groupDepth > 0)
            merge = merge || groupStarted;
        if (!merge)
            push();
        if (groupDepth > 0)
            groupStarted = true;
        text.replace(pos, end - pos, in);
        settle();
        lastKind = kind;
        lastPos = pos;
        lastEnd = pos + int(in.size());
        mergeOpen = kind != EditKind::Other && !breaks;
    }
    bool groupStarted = false;

    // A whole-text step: the breaks are converted unless they are mixed.
    void replaceAll(const std::string &bytes, LineBreak newStyle, bool convertBreaks) {
        dropRedo();
        // The snapshot is pushed even if the new text equals the old, and before style is
        // assigned, so that undo can bring the earlier style back.
        if (!(groupDepth > 0 && groupStarted))
            push(true);
        if (groupDepth > 0)
            groupStarted = true;
        text = convertBreaks ? convert(bytes) : bytes;
        style = newStyle;
        settle();
        mergeOpen = false;
    }
    // mixed() looks at the text being replaced, not at the incoming bytes. A text with no breaks
    // counts as unmixed, so the new breaks are converted.
    void replaceAll(const std::string &bytes) { replaceAll(bytes, style, !mixed()); }
    bool convertBreaks(LineBreak to) {
        const LineBreak old = style;
        style = to;
        // When no byte would change there is no step, but the new style stays: converting "ab" to
        // LF still makes LF the style of later insertions.
        if (convert(text) == text)
            return false;
        // The old style is put back for a moment so that replaceAll() records it for undo. The
        // text can be converted afterwards because settle() looks only at the depth.
        style = old;
        replaceAll(text, to, false);
        text = convert(text);
        return true;
    }
    void doUndo() {
        if (undo.empty())
            return;
        redo.push_back(text);
        // The -1 mark is carried over to the redo side. The style can change without a step, so a
        // step that did not set it must not bring an older one back.
        redoStyle.push_back(undoStyle.back() < 0 ? -1 : int(style));
        text = undo.back();
        if (undoStyle.back() >= 0)
            style = LineBreak(undoStyle.back());
        undo.pop_back();
        undoStyle.pop_back();
        settle();
        mergeOpen = false;
    }
    void doRedo() {
        if (redo.empty())
            return;
        // The mirror of doUndo(). It does not use push(), because whether the style is recorded
        // depends on the step being redone.
        undo.push_back(text);
        undoStyle.push_back(redoStyle.back() < 0 ? -1 : int(style));
        text = redo.back();
        if (redoStyle.back() >= 0)
            style = LineBreak(redoStyle.back());
        redo.pop_back();
        redoStyle.pop_back();
        settle();
        mergeOpen = false;
    }
    // A line starts after an LF, and after a CR that no LF follows.
    std::vector<int> lineStarts() const {
        // Even an empty text has one line, and a break at the very end opens an empty last one.
        // "\r\r\n\n" gives 0, 1, 3, 4.
        std::vector<int> starts{0};
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
                starts.push_back(int(i + 1));
        }
        return starts;
    }
};

// Compares everything that can be read from the document with the model. A failed ASSERT leaves
// only this function, so the caller has to check for it.
void expectSame(const TextDocument &doc, const Reference &ref, const std::string &what) {
    SCOPED_TRACE(what);
    ASSERT_EQ(doc.text(), ref.text);
    ASSERT_EQ(doc.length(), int(ref.text.size()));
    ASSERT_EQ(doc.modified(), ref.modified);
    ASSERT_EQ(doc.lineBreak(), ref.style);
    ASSERT_EQ(doc.mixedLineBreaks(), ref.mixed());
    ASSERT_EQ(doc.canUndo(), !ref.undo.empty());
    ASSERT_EQ(doc.canRedo(), !ref.redo.empty());
    const std::vector<int> starts = ref.lineStarts();
    ASSERT_EQ(doc.lineCount(), int(starts.size()));
    for (int i = 0; i < int(starts.size()); ++i) {
        ASSERT_EQ(doc.lineStart(i), starts[i]) << "line " << i;
        int end = int(ref.text.size());
        if (i + 1 < int(starts.size())) {
            const int next = starts[i + 1];
            // The line's own break is left out: two bytes for CR LF, otherwise one. In "xy\r\nz"
            // the next start is 4, so the end is 2. The test for next >= 2 keeps the look back
            // inside the text when it begins with an LF.
            end = next - (next >= 2 && ref.text[next - 1] == '\n' && ref.text[next - 2] == '\r' ? 2 : 1);
        }
        ASSERT_EQ(doc.lineLength(i), end - starts[i]) << "line " << i;
    }
    ASSERT_EQ(doc.lineStart(int(starts.size())), -1);
    for (int pos = 0; pos <= int(ref.text.size()); ++pos) {
        const int line = int(std::upper_bound(starts.begin(), starts.end(), pos) - starts.begin()) - 1;
        ASSERT_EQ(doc.lineOf(pos), line) << "pos " << pos;
        // Going through unsigned char keeps the byte 0xFF at 255; as a signed char it would read
        // as -1, the answer for a position past the end.
        ASSERT_EQ(doc.byteAt(pos), pos < int(ref.text.size()) ? int(static_cast<unsigned char>(ref.text[pos])) : -1);
        ASSERT_EQ(doc.clampPosition(pos), ref.clamp(pos)) << "pos " << pos;
    }
    ASSERT_EQ(doc.byteAt(-1), -1);
    // Where the text is divided does not matter, only that the two parts join into the whole.
    const auto [a, b] = doc.halves();
    ASSERT_EQ(std::string(a) + std::string(b), ref.text);
}

struct StyleCase {
    const char *name;
    LineBreak style;
    const char *seed; // a first text whose first break gives the style
};

// Failures name the case, not its bytes.
void PrintTo(const StyleCase &c, std::ostream *os) { *os << c.name; }

class RandomEdits : public ::testing::TestWithParam<StyleCase> {};

// Gives each random operation to the document and the model alike and compares them after every
// step. The generators start from fixed seeds, so the seed and step in a failure message lead back
// to the same run.
TEST_P(RandomEdits, AgreeWithAPlainString) {
    const char *pieces[] = {"a", "b", "\xE0\xFF", "\r", "\n", "\r\n", "xy\r\nz", "\n\r", "", "\r\r\n\n"};
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 rng(seed * 7919 + static_cast<unsigned>(GetParam().style));
        auto pick = [&rng](int n) { return int(rng() % unsigned(n)); };
        TextDocument doc;
        Reference ref;
        doc.adopt(GetParam().seed);
        ref.style = GetParam().style;
        ref.text = GetParam().seed;
        ASSERT_EQ(doc.lineBreak(), ref.style);
        int caret = 0;
        for (int step = 0; step < 150; ++step) {
            const int len = int(ref.text.size());
            std::string what;
            const int op = pick(21);
            if (op < 5) { // typing at the caret
                const std::string s = pieces[pick(6)];
                // Undo, redo and other edits can leave the caret past the end or inside a CR LF,
                // so it is settled before both sides use it.
                caret = ref.clamp(caret);
                doc.replace(caret, 0, s, EditKind::Typing);
                ref.replace(caret, 0, s, EditKind::Typing);
                // The caret moves by the converted length: a lone LF typed into a CR LF document
                // moves it by two.
                caret += int(ref.convert(s).size());
                what = "type";
            } else if (op < 7) { // Backspace at the caret
                caret = ref.clamp(caret);
                if (caret > 0) {
                    // Clamping makes Backspace take a whole CR LF: from 4 in "ab\r\n", 3 becomes 2
                    // and both bytes go.
                    const int from = ref.clamp(caret - 1);
                    doc.replace(from, caret - from, {}, EditKind::Backspace);
                    ref.replace(from, caret - from, {}, EditKind::Backspace);
                    caret = from;
                }
                what = "backspace";
            } else if (op < 9) { // Delete at the caret
                caret = ref.clamp(caret);
                // A length of 1 at a CR LF would end inside the pair, be clamped back to the start
                // and delete nothing.
                const int n = (caret + 1 < len && ref.text[caret] == '\r' && ref.text[caret + 1] == '\n') ? 2 : 1;
                doc.replace(caret, n, {}, EditKind::Delete);
                ref.replace(caret, n, {}, EditKind::Delete);
                what = "delete";
            } else if (op < 12) { // any replacement anywhere
                // Positions run from -1 to one past the end and lengths from -1 to 3, so the
                // clamping of bad arguments is exercised too.
                const int pos = pick(len + 3) - 1;
                const int n = pick(5) - 1;
                const std::string s = std::string(pieces[pick(10)]) + pieces[pick(10)];
                doc.replace(pos, n, s);
                ref.replace(pos, n, s, EditKind::Other);
                caret = pick(len + 1);
                what = "replace";
            } else if (op < 13) { // a move as one step
                doc.beginUndoGroup();
                ref.groupDepth++;
                ref.groupStarted = false;
                const int from = ref.clamp(pick(len + 1));
                const int to = ref.clamp(from + pick(4));
                const std::string moved = ref.text.substr(from, to - from);
                doc.replace(from, to - from, {});
                ref.replace(from, to - from, {}, EditKind::Other);
                // Chosen in the text as it stands after the removal, since that is where the moved
                // bytes go in.
                const int at = ref.clamp(pick(int(ref.text.size()) + 1));
                doc.replace(at, 0, moved);
                ref.replace(at, 0, moved, EditKind::Other);
                doc.endUndoGroup();
                ref.groupDepth--;
                // Needed when the moved range is empty: both replacements then return early and
                // would leave an earlier typing run open to merging.
                ref.mergeOpen = false;
                what = "move";
            } else if (op < 16) {
                doc.undo();
                ref.doUndo();
                what = "undo";
            } else if (op < 18) {
                doc.redo();
                ref.doRedo();
                what = "redo";
            } else if (op < 19 && pick(3) == 0) { // a byte table over the whole text
                TextDocument::ByteTable table;
                for (int b = 0; b < 256; ++b)
                    table[b] = static_cast<unsigned char>(b);
                std::swap(table['a'], table['b']);
                const bool makesBreaks = pick(2);
                if (makesBreaks)
                    table['c'] = '\n';
                std::string mapped = ref.text;
                for (char &c : mapped)
                    c = static_cast<char>(table[static_cast<unsigned char>(c)]);
                doc.mapBytes(table);
                // Mapping an empty text makes no step, whereas the model's replaceAll() would push
                // one.
                if (!ref.text.empty()) {
                    if (makesBreaks)
                        ref.replaceAll(mapped);
                    else
                        ref.replaceAll(mapped, ref.style, false);
                }
                what = "map bytes";
            } else if (op < 19) {
                std::string s;
                for (int i = pick(4); i > 0; --i)
                    s += pieces[pick(10)];
                // As Replace All hands it over: with its lines found as written.
                const bool withLines = pick(2);
                if (withLines)
                    doc.replaceAll(s, scanLines(s));
                else
                    doc.replaceAll(s);
                // One expectation serves both calls: handing over the scanned lines must not
                // change the result.
                ref.replaceAll(s);
                what = withLines ? "replaceAll with its lines" : "replaceAll";
            } else if (op < 20) {
                doc.setModified(false);
                ref.modified = false;
                ref.savedDepth = int(ref.undo.size());
                // Closing the run makes the next edit push a step. If it merged instead, the text
                // would change while the depth still equalled savedDepth, and it would count as
                // unmodified.
                ref.mergeOpen = false;
                what = "unmodified";
            } else {
                const LineBreak to = LineBreak(pick(3));
                const int a = pick(len + 1), p = pick(len + 1);
                const bool changed = doc.convertLineBreaks(to, a, p);
                // The model is converted inside the assertion, so this line both checks the result
                // and brings the model up to date.
                ASSERT_EQ(changed, ref.convertBreaks(to));
                what = "convert breaks";
            }
            ASSERT_TRUE(doc.check()) << "seed " << seed << " step " << step << " " << what;
            expectSame(doc, ref, "seed " + std::to_string(seed) + " step " + std::to_string(step) + " " + what);
            // Stops at the first difference; otherwise the loop would go on and report the same
            // divergence at every later step.
            if (HasFatalFailure())
                return;
        }
    }
}

// Each seed text follows its first break with one of another kind, so every run starts with mixed
// breaks.
INSTANTIATE_TEST_SUITE_P(Styles, RandomEdits,
                         ::testing::Values(StyleCase{"CrLf", LineBreak::CrLf, "ab\r\ncd\n\re"},
                                           StyleCase{"Lf", LineBreak::Lf, "ab\ncd\r\ne"},
                                           StyleCase{"Cr", LineBreak::Cr, "ab\rcd\r\ne"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
