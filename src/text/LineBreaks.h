#pragma once
// Finding, counting and converting line breaks in Windows-1251 bytes. A line
// break is CR LF, LF or CR, each wherever it stands: a text may mix them. A
// CR directly followed by an LF is always one break (CR LF).

#include "text/SplitText.h"
#include "text/TextDocument.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The first CR or LF in [p, end), or end.
const char *findBreakByte(const char *p, const char *end);

// How many line breaks the bytes hold (a CR LF is one). One pass, eight
// bytes at a time.
size_t countBreaks(std::string_view bytes);

// The style of the first line break; CR LF when there is none.
LineBreak detectLineBreak(std::string_view bytes);

// How many breaks of each style a text holds.
struct BreakCounts {
    int64_t crlf = 0;
    int64_t lf = 0;
    int64_t cr = 0;

    bool mixed() const { return (crlf != 0) + (lf != 0) + (cr != 0) > 1; }
    BreakCounts &operator+=(const BreakCounts &o) {
        crlf += o.crlf, lf += o.lf, cr += o.cr;
        return *this;
    }
    BreakCounts &operator-=(const BreakCounts &o) {
        crlf -= o.crlf, lf -= o.lf, cr -= o.cr;
        return *this;
    }
    bool operator==(const BreakCounts &) const = default;
};

// Every line break whose last byte lies in [from, to) of the text (the
// bytes around the range decide what a CR or LF at its edge is): counted
// by style into counts and, when starts is given, the position after it
// (the start of the next line) appended. One pass over the range.
void scanBreaks(SplitText text, size_t from, size_t to, BreakCounts &counts, std::vector<int32_t> *starts);

class LineIndex; // text/LineIndex.h

// Whether the line index is the text's own: line 0 at 0, then a start right
// after each break and no other, and the breaks of each style as many as
// counts says. One pass that allocates nothing, for TextDocument::check().
bool linesMatchText(SplitText text, const LineIndex &lines, const BreakCounts &counts);

// The line starts (0 first, then the position after each break) and the
// break counts of a whole text.
struct TextLines {
    std::vector<int32_t> starts;
    BreakCounts counts;
};

// The lines of a text found while it is being written: each advance() scans
// what was appended since the last one (all but its last byte, which an LF
// may yet join), so that the bytes are read while they are still in the
// cache rather than in a pass of their own afterwards. `expected` guesses
// the final length, so the list of starts is sized once.
class LineScan {
public:
    explicit LineScan(size_t expected = 0);
    // text: everything written so far (what an earlier call saw unchanged).
    void advance(std::string_view text);
    // Bytes of text not scanned yet.
    size_t behind(size_t length) const { return length - scanned_; }
    // The lines of the whole text, written out.
    TextLines finish(std::string_view text);

private:
    TextLines lines_;
    size_t scanned_ = 0;
};

// The lines of a whole text, in one pass.
TextLines scanLines(std::string_view text);

// True when every break the counts hold is of the style.
bool allOfStyle(const BreakCounts &counts, LineBreak style);

// True when bytes hold a CR or LF that is not a break of the style.
bool hasForeignBreaks(std::string_view bytes, LineBreak style);

// Bytes with every break (CR LF, LF, CR) rewritten to the style.
std::string convertLineBreaks(std::string_view bytes, LineBreak style);
std::string convertLineBreaks(SplitText text, LineBreak style);
