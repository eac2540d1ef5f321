// Random runs of edits, undos and redos on small documents in each line-break
// style, checked after every step against a plain string that is rebuilt
// from scratch: whole snapshots for undo, a naive scan for lines.

#include "text/TextDocument.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

struct Reference {
    std::string text;
    LineBreak style = LineBreak::CrLf;
    bool modified = false;
    std::vector<std::string> undo; // the text before each step
    std::vector<std::string> redo; // the text after each undone step
    // What the last edit was, for merging.
    EditKind lastKind = EditKind::Other;
    int lastPos = 0;
    int lastEnd = 0;
    bool mergeOpen = false;
    int groupDepth = 0;

    std::string br() const { return std::string(lineBreakBytes(style)); }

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

    int clamp(int pos) const {
        pos = std::clamp(pos, 0, int(text.size()));
        if (style == LineBreak::CrLf && pos > 0 && pos < int(text.size()) && text[pos - 1] == '\r' &&
            text[pos] == '\n')
            --pos;
        return pos;
    }

    static bool hasBreak(const std::string &s) { return s.find_first_of("\r\n") != std::string::npos; }

    void replace(int pos, int len, const std::string &bytes, EditKind kind) {
        pos = clamp(pos);
        const int end = std::max(pos, clamp(pos + std::max(len, 0)));
        const std::string in = convert(bytes);
        if (end == pos && in.empty())
            return;
        const std::string removed = text.substr(pos, end - pos);
        const bool breaks = hasBreak(removed) || hasBreak(in);
        bool merge = false;
        if (groupDepth == 0 && mergeOpen && kind == lastKind && kind != EditKind::Other && !breaks) {
            if (kind == EditKind::Typing)
                merge = removed.empty() && pos == lastEnd;
            else if (kind == EditKind::Delete)
                merge = in.empty() && pos == lastPos;
            else if (kind == EditKind::Backspace)
                merge = in.empty() && end == lastPos;
        }
        if (!redo.empty()) {
            redo.clear();
            merge = false;
        }
        if (groupDepth > 0)
            merge = merge || groupStarted;
        if (!merge)
            undo.push_back(text);
        if (groupDepth > 0)
            groupStarted = true;
        text.replace(pos, end - pos, in);
        modified = true;
        lastKind = kind;
        lastPos = pos;
        lastEnd = pos + int(in.size());
        mergeOpen = kind != EditKind::Other && !breaks;
    }
    bool groupStarted = false;

    void replaceAll(const std::string &bytes) {
        redo.clear();
        if (!(groupDepth > 0 && groupStarted))
            undo.push_back(text);
        if (groupDepth > 0)
            groupStarted = true;
        text = convert(bytes);
        modified = true;
        mergeOpen = false;
    }
    void doUndo() {
        if (undo.empty())
            return;
        redo.push_back(text);
        text = undo.back();
        undo.pop_back();
        modified = true;
        mergeOpen = false;
    }
    void doRedo() {
        if (redo.empty())
            return;
        undo.push_back(text);
        text = redo.back();
        redo.pop_back();
        modified = true;
        mergeOpen = false;
    }
    std::vector<int> lineStarts() const {
        std::vector<int> starts{0};
        const std::string b = br();
        for (size_t i = text.find(b); i != std::string::npos; i = text.find(b, i + b.size()))
            starts.push_back(int(i + b.size()));
        return starts;
    }
};

void expectSame(const TextDocument &doc, const Reference &ref, const std::string &what) {
    SCOPED_TRACE(what);
    ASSERT_EQ(doc.text(), ref.text);
    ASSERT_EQ(doc.length(), int(ref.text.size()));
    ASSERT_EQ(doc.modified(), ref.modified);
    ASSERT_EQ(doc.canUndo(), !ref.undo.empty());
    ASSERT_EQ(doc.canRedo(), !ref.redo.empty());
    const std::vector<int> starts = ref.lineStarts();
    ASSERT_EQ(doc.lineCount(), int(starts.size()));
    const int brLen = int(ref.br().size());
    for (int i = 0; i < int(starts.size()); ++i) {
        ASSERT_EQ(doc.lineStart(i), starts[i]) << "line " << i;
        const int end = i + 1 < int(starts.size()) ? starts[i + 1] - brLen : int(ref.text.size());
        ASSERT_EQ(doc.lineLength(i), end - starts[i]) << "line " << i;
    }
    ASSERT_EQ(doc.lineStart(int(starts.size())), -1);
    for (int pos = 0; pos <= int(ref.text.size()); ++pos) {
        const int line = int(std::upper_bound(starts.begin(), starts.end(), pos) - starts.begin()) - 1;
        ASSERT_EQ(doc.lineOf(pos), line) << "pos " << pos;
        ASSERT_EQ(doc.byteAt(pos), pos < int(ref.text.size()) ? int(static_cast<unsigned char>(ref.text[pos])) : -1);
    }
    ASSERT_EQ(doc.byteAt(-1), -1);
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

TEST_P(RandomEdits, AgreeWithAPlainString) {
    const char *pieces[] = {"a", "b", "\xE0\xFF", "\r", "\n", "\r\n", "xy\r\nz", "\n\r", "", "\r\r\n\n"};
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 rng(seed * 7919 + static_cast<unsigned>(GetParam().style));
        auto pick = [&rng](int n) { return int(rng() % unsigned(n)); };
        TextDocument doc;
        Reference ref;
        doc.adopt(GetParam().seed);
        ref.style = GetParam().style;
        ref.text = ref.convert(GetParam().seed);
        ASSERT_EQ(doc.lineBreak(), ref.style);
        int caret = 0;
        for (int step = 0; step < 150; ++step) {
            const int len = int(ref.text.size());
            std::string what;
            const int op = pick(20);
            if (op < 5) { // typing at the caret
                const std::string s = pieces[pick(6)];
                caret = ref.clamp(caret);
                doc.replace(caret, 0, s, EditKind::Typing);
                ref.replace(caret, 0, s, EditKind::Typing);
                caret += int(ref.convert(s).size());
                what = "type";
            } else if (op < 7) { // Backspace at the caret
                caret = ref.clamp(caret);
                if (caret > 0) {
                    const int from = ref.clamp(caret - 1);
                    doc.replace(from, caret - from, {}, EditKind::Backspace);
                    ref.replace(from, caret - from, {}, EditKind::Backspace);
                    caret = from;
                }
                what = "backspace";
            } else if (op < 9) { // Delete at the caret
                caret = ref.clamp(caret);
                const int n = (ref.style == LineBreak::CrLf && caret + 1 < len && ref.text[caret] == '\r') ? 2 : 1;
                doc.replace(caret, n, {}, EditKind::Delete);
                ref.replace(caret, n, {}, EditKind::Delete);
                what = "delete";
            } else if (op < 12) { // any replacement anywhere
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
                const int at = ref.clamp(pick(int(ref.text.size()) + 1));
                doc.replace(at, 0, moved);
                ref.replace(at, 0, moved, EditKind::Other);
                doc.endUndoGroup();
                ref.groupDepth--;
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
            } else if (op < 19) {
                std::string s;
                for (int i = pick(4); i > 0; --i)
                    s += pieces[pick(10)];
                doc.replaceAll(s);
                ref.replaceAll(s);
                what = "replaceAll";
            } else {
                doc.setModified(false);
                ref.modified = false;
                ref.mergeOpen = false;
                what = "unmodified";
            }
            expectSame(doc, ref, "seed " + std::to_string(seed) + " step " + std::to_string(step) + " " + what);
            if (HasFatalFailure())
                return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, RandomEdits,
                         ::testing::Values(StyleCase{"CrLf", LineBreak::CrLf, "ab\r\ncd\n\re"},
                                           StyleCase{"Lf", LineBreak::Lf, "ab\ncd\r\ne"},
                                           StyleCase{"Cr", LineBreak::Cr, "ab\rcd\r\ne"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
