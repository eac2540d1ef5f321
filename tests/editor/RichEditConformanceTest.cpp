// The editor control against a plain std::string: random sequences of
// selections, edits, undos, redos and line-break styles on small documents,
// with the whole observable state compared after every step.

#include "editor/RichEdit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// What the control should do, written as plainly as possible.
class Reference {
public:
    std::string text;
    LineBreak style = LineBreak::CrLf;
    // The selection as byte offsets into text. The methods keep 0 <= start and start + length <=
    // text.size(), except that setStyle leaves both alone.
    int start = 0;
    int length = 0;
    bool modified = false;

    std::string br() const { return style == LineBreak::CrLf ? "\r\n" : style == LineBreak::Lf ? "\n" : "\r"; }

    // Every break (CR LF, CR, LF) as the document's own.
    std::string normalize(const std::string &bytes) const {
        std::string out;
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\r' || bytes[i] == '\n') {
                // CR LF is taken as one break, so under Lf "a\r\nb" becomes "a\nb", while LF
                // followed by CR counts as two breaks.
                if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                    ++i;
                out += br();
            } else {
                out += bytes[i];
            }
        }
        return out;
    }

    // Into the text, and never between the CR and the LF of a break.
    int clamp(long long p) const {
        const int q = int(std::clamp<long long>(p, 0, (long long)text.size()));
        // In "ab\r\nc" offset 3 lies between CR and LF and moves back to 2. The test q < size
        // comes first, so text[q] is read inside the text.
        return q > 0 && q < int(text.size()) && text[q - 1] == '\r' && text[q] == '\n' ? q - 1 : q;
    }

    void setSelStart(int p) {
        start = clamp(p);
        length = 0;
    }
    // The end of the selection is clamped, not its length: with "a\r\n", start 0 and l = 2 the end
    // falls inside the break and the length becomes 1. A negative l counts as 0, and the sum is
    // widened so that it cannot overflow int.
    void setSelLength(int l) { length = clamp((long long)start + std::max(l, 0)) - start; }
    void selectAll() {
        start = 0;
        length = int(text.size());
    }

    void replaceSelection(const std::string &bytes) {
        const std::string inserted = normalize(bytes);
        // Taken before the text and the selection change, since undo needs the old bytes and the
        // old selection. The inserted bytes are stored normalized, so their size is what undo has
        // to cut out.
        Step s{start, text.substr(start, length), inserted, start, length};
        text.replace(start, length, inserted);
        undoSteps.push_back(s);
        // The new step is already pushed, so size() - 1 is the depth before this edit. Saved at
        // depth 3 and undone to 1, an edit makes the size 2, and 3 > 1 forgets the save point.
        // Otherwise two further edits would reach depth 3 again and pass for the saved text. This
        // must run before redoSteps is cleared.
        if (!redoSteps.empty() && savedDepth > int(undoSteps.size()) - 1)
            savedDepth = -1; // the saved text lay in the redo list
        redoSteps.clear();
        start += int(inserted.size());
        length = 0;
        settle();
    }
    // Unmodified exactly at the save point of the history.
    int savedDepth = 0;
    // A savedDepth of -1 equals no history size, so the text stays modified through undo and redo
    // until markSaved sets a new save point.
    void settle() { modified = int(undoSteps.size()) != savedDepth; }
    void markSaved() {
        modified = false;
        savedDepth = int(undoSteps.size());
    }

    // Undo gives back the selection the edit replaced; redo puts the caret
    // after the text it inserts again.
    void undo() {
        if (undoSteps.empty())
            return;
        const Step s = undoSteps.back();
        undoSteps.pop_back();
        // The stored position fits because steps come off in reverse order: the text is again just
        // as this step left it.
        text.replace(s.pos, s.inserted.size(), s.removed);
        start = s.selStart;
        length = s.selLength;
        redoSteps.push_back(s);
        settle();
    }
    void redo() {
        if (redoSteps.empty())
            return;
        const Step s = redoSteps.back();
        redoSteps.pop_back();
        text.replace(s.pos, s.removed.size(), s.inserted);
        start = s.pos + int(s.inserted.size());
        length = 0;
        undoSteps.push_back(s);
        settle();
    }
    void clearUndo() {
        undoSteps.clear();
        redoSteps.clear();
        // The present text becomes depth 0. If it was unmodified, that depth is the save point; if
        // not, no depth is, and modified itself stays as it was.
        savedDepth = modified ? -1 : 0;
    }
    bool canUndo() const { return !undoSteps.empty(); }
    bool canRedo() const { return !redoSteps.empty(); }

    void setStyle(LineBreak s) {
        // The old break is read before style changes, because br() follows style. The selection
        // and the stored steps are not adapted to the new break sizes, so the caller clears the
        // history and sets the selection afterwards.
        const std::string old = br();
        style = s;
        std::string out;
        for (size_t i = 0; i < text.size();) {
            if (text.compare(i, old.size(), old) == 0) {
                out += br();
                i += old.size();
            } else {
                out += text[i++];
            }
        }
        text = out;
    }

    std::vector<int> lineStarts() const {
        // There is at least one line, even in an empty text, and a break at the very end opens an
        // empty last line: "a\r\n" gives 0 and 3.
        std::vector<int> starts{0};
        const std::string b = br();
        for (size_t i = text.find(b); i != std::string::npos; i = text.find(b, i + b.size()))
            starts.push_back(int(i + b.size()));
        return starts;
    }
    int lineLength(int line) const {
        const std::vector<int> s = lineStarts();
        // A line ends before its break, which is not counted; the last line has none and runs to
        // the end of the text.
        const int end = line + 1 < int(s.size()) ? s[line + 1] - int(br().size()) : int(text.size());
        return end - s[line];
    }
    QPoint caretPos() const {
        const std::vector<int> s = lineStarts();
        const int end = start + length;
        const int line = int(std::upper_bound(s.begin(), s.end(), end) - s.begin()) - 1;
        return QPoint(end - s[line], line);
    }

private:
    // One replacement at pos, enough to run it both ways: undo swaps inserted for removed, redo
    // the reverse.
    struct Step {
        int pos;
        std::string removed, inserted;
        int selStart, selLength;
    };
    std::vector<Step> undoSteps, redoSteps;
};

// Everything the contract shows, compared; the first difference is reported.
::testing::AssertionResult sameState(const TRichEdit &edit, const Reference &ref) {
    // PrintToString escapes control characters, so a CR and an LF can be told apart in the failure
    // message.
    auto differ = [](const char *what, auto got, auto want) {
        std::ostringstream out;
        out << what << ": control " << ::testing::PrintToString(got) << ", expected "
            << ::testing::PrintToString(want);
        return ::testing::AssertionFailure() << out.str();
    };
    // The text is compared first, since the offsets checked below mean little if the texts differ.
    if (edit.Text() != ref.text)
        return differ("Text", edit.Text(), ref.text);
    if (edit.GetTextLen() != int(ref.text.size()))
        return differ("GetTextLen", edit.GetTextLen(), int(ref.text.size()));
    if (edit.SelStart() != ref.start)
        return differ("SelStart", edit.SelStart(), ref.start);
    if (edit.SelLength() != ref.length)
        return differ("SelLength", edit.SelLength(), ref.length);
    if (edit.SelText() != ref.text.substr(ref.start, ref.length))
        return differ("SelText", edit.SelText(), ref.text.substr(ref.start, ref.length));
    if (edit.CaretPos() != ref.caretPos())
        return differ("CaretPos (column, line)", std::pair(edit.CaretPos().x(), edit.CaretPos().y()),
                      std::pair(ref.caretPos().x(), ref.caretPos().y()));
    const std::vector<int> starts = ref.lineStarts();
    if (edit.LineCount() != int(starts.size()))
        return differ("LineCount", edit.LineCount(), int(starts.size()));
    for (int line = 0; line < int(starts.size()); ++line) {
        if (edit.LineIndex(line) != starts[line])
            return differ(("LineIndex " + std::to_string(line)).c_str(), edit.LineIndex(line), starts[line]);
        if (edit.LineLength(line) != ref.lineLength(line))
            return differ(("LineLength " + std::to_string(line)).c_str(), edit.LineLength(line), ref.lineLength(line));
    }
    if (edit.LineIndex(int(starts.size())) != -1)
        return differ("LineIndex past the last", edit.LineIndex(int(starts.size())), -1);
    if (edit.Modified() != ref.modified)
        return differ("Modified", edit.Modified(), ref.modified);
    if (edit.CanUndo() != ref.canUndo())
        return differ("CanUndo", edit.CanUndo(), ref.canUndo());
    if (edit.CanRedo() != ref.canRedo())
        return differ("CanRedo", edit.CanRedo(), ref.canRedo());
    return ::testing::AssertionSuccess();
}

const LineBreak Styles[] = {LineBreak::CrLf, LineBreak::Lf, LineBreak::Cr};
// In the same order as Styles: one index picks both the style and its name for the log.
const char *const StyleNames[] = {"CrLf", "Lf", "Cr"};

// Pieces typed or pasted: letters, a Cyrillic byte, breaks of every style.
const std::string Pieces[] = {"a", "\xE1", "xy", "\r\n", "\n", "\r", "q\rw", "\r\n\r\n", "z\n", "long piece"};

TEST(RichEditConformance, RandomEditsUndosAndSelectionsMatchAPlainString) {
    // The seed fixes the whole run, so a failure can be repeated from the seed in the log.
    for (unsigned seed = 1; seed <= 120; ++seed) {
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return int(rng() % unsigned(n)); };
        TRichEdit edit;
        Reference ref;
        const int styleIndex = pick(3);
        edit.SetLineBreakStyle(Styles[styleIndex]);
        ref.setStyle(Styles[styleIndex]);
        // A start as a file would give it: some lines, then a clean state.
        std::string start;
        // No pieces to three; with none the document starts empty.
        for (int i = pick(4); i > 0; --i)
            start += Pieces[pick(10)];
        edit.SetText(ref.normalize(start));
        // Setting ref.text directly records no step, so the control must drop its history as well
        // for CanUndo to agree.
        edit.ClearUndo();
        edit.SetModified(false);
        edit.SetSelStart(0);
        ref.text = ref.normalize(start);
        ref.markSaved();
        ref.setSelStart(0);

        std::ostringstream log;
        log << "seed " << seed << ", " << StyleNames[styleIndex] << ", text " << ::testing::PrintToString(ref.text);
        for (int step = 0; step < 60; ++step) {
            const int len = int(ref.text.size());
            switch (pick(10)) {
            case 0:
            case 1: {
                // From -1 to len + 1, one step outside the text on either side, so that clamping
                // is tried too.
                const int p = pick(len + 3) - 1;
                log << "\n SetSelStart(" << p << ")";
                edit.SetSelStart(p);
                ref.setSelStart(p);
                break;
            }
            case 2: {
                // The start lies within the text, but the length runs from -1 to len + 1 and may
                // be negative or reach past the end.
                const int p = pick(len + 1), l = pick(len + 3) - 1;
                log << "\n SetSelStart(" << p << "), SetSelLength(" << l << ")";
                edit.SetSelStart(p);
                edit.SetSelLength(l);
                ref.setSelStart(p);
                ref.setSelLength(l);
                break;
            }
            case 3:
            case 4:
            case 5: {
                // Deleting the selection too; an edit that changes nothing is
                // no edit, and left out.
                const std::string piece = pick(5) == 0 ? std::string() : Pieces[pick(10)];
                // This break leaves the switch, not the loop, so the state is still compared after
                // the skipped edit.
                if (piece.empty() && ref.length == 0)
                    break;
                log << "\n SetSelText(" << ::testing::PrintToString(piece) << ")";
                edit.SetSelText(piece);
                ref.replaceSelection(piece);
                break;
            }
            case 6:
                log << "\n Undo";
                // Called with an empty history too, where the reference does nothing and the
                // control must agree.
                edit.Undo();
                ref.undo();
                break;
            case 7:
                log << "\n Redo";
                edit.Redo();
                ref.redo();
                break;
            case 8:
                if (pick(2)) {
                    log << "\n SelectAll";
                    edit.SelectAll();
                    ref.selectAll();
                } else {
                    log << "\n SetModified(false)";
                    // This may come at any depth of the history, so a later undo can lead away
                    // from the save point and a redo back to it.
                    edit.SetModified(false);
                    ref.markSaved();
                }
                break;
            case 9: {
                // Another style: the breaks are rewritten, the history goes.
                const int s = pick(3);
                log << "\n SetLineBreakStyle(" << StyleNames[s] << "), ClearUndo, SetSelStart(0)";
                // A change of style leaves the reference's modified flag alone, so the control is
                // expected to keep its own through these calls.
                edit.SetLineBreakStyle(Styles[s]);
                edit.ClearUndo();
                edit.SetSelStart(0);
                ref.setStyle(Styles[s]);
                ref.clearUndo();
                ref.setSelStart(0);
                break;
            }
            }
            const ::testing::AssertionResult same = sameState(edit, ref);
            // A failure ends the whole test, as the steps after a first difference would start
            // from unequal states.
            ASSERT_TRUE(same) << log.str();
        }
    }
}

} // namespace
