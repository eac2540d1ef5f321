#pragma once
// Where the visual rows of each line start, and where the pieces of a very
// long unwrapped line lie. Nothing here is computed for the whole document:
// a line is wrapped when a row of it is asked for, a long line only as far as
// the rows asked for, and an edit re-wraps only the edited line from the edit
// onwards until the new breaks meet the old ones.
//
// Offsets are byte offsets inside a line; in a UTF-8 document rows and
// pieces start and end on character boundaries.

#include "editor/CharAdvances.h"

#include <map>
#include <vector>

class TextDocument;
struct TextChange;

class WrapModel {
public:
    // Lines longer than this keep their row breaks (wrap) or are cut into
    // pieces with x checkpoints (no wrap), and are laid out only in part.
    static constexpr int LongLine = 4096;
    static constexpr int PieceSize = 1024;

    explicit WrapModel(const TextDocument &doc);

    void setFont(const QFont &font);
    const CharAdvances &advances() const { return advances_; }
    // The width rows wrap at; 0: no wrapping.
    void setWidth(qreal width);
    qreal width() const { return width_; }
    bool wrapping() const { return width_ > 0; }

    // ---- rows (one row per line without wrapping) ----
    int rowStart(int line, int offset);  // the row holding offset
    int rowEnd(int line, int rowStart);  // where that row ends
    bool nextRow(int &line, int &start); // false on the document's last row
    bool prevRow(int &line, int &start); // false on the first row
    // Whether all rows of a line are known or quick to find.
    bool isCheap(int line) const;

    // ---- pieces of a long unwrapped line ----
    struct Piece {
        int start = 0;
        int end = 0;
        qreal x = 0; // of its start, from the line's start
    };
    bool isLong(int line) const;
    // The piece holding offset (at a boundary: the one starting there).
    Piece pieceAt(int line, int offset);
    Piece pieceAtX(int line, qreal x);
    std::vector<Piece> piecesIn(int line, qreal x0, qreal x1);
    qreal longLineWidth(int line);

    // Keeps the records in step with an edit (called after the document changed).
    void onChange(const TextChange &change);
    void clear();

    // Wraps a bounded slice of the long lines not yet wrapped to their end;
    // false when nothing is left to do.
    bool refine(int budgetBytes);

    // Bytes measured so far (tests check that work stays local).
    long long measuredBytes() const { return measured_; }

private:
    struct Rows {
        std::vector<int> starts{0};
        bool complete = false;
    };
    struct Pieces {
        std::vector<int> length;
        std::vector<qreal> width;
    };

    // The character at offset i of a line: its length in bytes and advance.
    int charAt(class LineReader &reader, int i, int lineLength, qreal &advance) const;
    // offset, or past the continuation bytes there (UTF-8).
    int charBoundary(class LineReader &reader, int offset, int lineLength) const;
    Rows &rows(int line);
    void extend(int line, Rows &r, int untilOffset);
    int fitRow(class LineReader &reader, int start, int lineLength);
    Pieces &pieces(int line);
    qreal measure(LineReader &reader, int from, int to);
    void rewrap(int line, Rows &r, int offset, int removed, int inserted);
    void editPieces(int line, Pieces &p, int offset, int removed, int inserted);
    void splitPieces(const Pieces &old, const TextChange &change, int offset);
    template <class Map> void shiftLines(Map &map, const TextChange &change);

    const TextDocument &doc_;
    CharAdvances advances_;
    qreal width_ = 0;
    std::map<int, Rows> rows_;
    std::map<int, Pieces> pieces_;
    long long measured_ = 0;
};
