/*
 * Finds where lines break into rows at the wrap width, and measures lines in pieces so that an x
 * in a long line can be found without measuring from its start. Both are kept per line number: row
 * starts are found only as far as a question reaches, with refine() finishing the rest in slices,
 * and pieces are measured whole at the first question. A new font drops both, a new width only the
 * rows. onChange() has to run after the document has changed and before the next question, so that
 * the records match the text and the line numbers. The measuring adds to measured_, which the
 * budgets are checked against.
 */
#include "editor/WrapModel.h"

#include "codepage/Utf8Sequence.h"
#include "editor/LineReader.h"
#include "text/TextDocument.h"

#include <algorithm>
#include <optional>

namespace {
// How far an edit re-wraps a long line at once.
constexpr long long RewrapBudget = 16 * 1024;
// Short lines' rows are cheap to compute again; at most this many are kept.
constexpr size_t MaxShortRecords = 4096;
} // namespace

WrapModel::WrapModel(const TextDocument &doc) : doc_(doc) {}

void WrapModel::setFont(const QFont &font) {
    advances_.setFont(font);
    clear();
}

void WrapModel::setWidth(qreal width) {
    width = std::max<qreal>(0, width);
    if (width == width_)
        return;
    width_ = width;
    // The pieces stay: their widths depend on the font, not on where rows break.
    rows_.clear();
}

void WrapModel::clear() {
    rows_.clear();
    pieces_.clear();
}

bool WrapModel::isLong(int line) const { return doc_.lineLength(line) > LongLine; }

// Tells whether all the rows of a line can be had without a long wrap: the line is short, or its
// rows are already known to the end.
bool WrapModel::isCheap(int line) const {
    if (!wrapping() || !isLong(line))
        return true;
    const auto it = rows_.find(line);
    return it != rows_.end() && it->second.complete;
}

// ---- characters -----------------------------------------------------------------

int WrapModel::charAt(LineReader &reader, int i, int lineLength, qreal &advance) const {
    // Returns the bytes the character takes, at least 1 so that callers always move on, and sets
    // its advance.
    const unsigned char c = reader.at(i);
    if (c < 0x80 || doc_.encoding() != TextEncoding::Utf8) {
        advance = advances_.advance(c);
        return 1;
    }
    // The bytes C0 and C1 start no valid sequence, so the range begins at C2. For D0 96 the parts
    // are 10 and 16 in hex, which join to U+0416.
    if (c >= 0xC2 && c <= 0xDF && i + 1 < lineLength) {
        // Two bytes (Cyrillic, Latin with accents): the common case, decoded here.
        const unsigned char next = reader.at(i + 1);
        if ((next & 0xC0) == 0x80) {
            advance = advances_.advanceOf(char32_t(c & 0x1F) << 6 | char32_t(next & 0x3F));
            return 2;
        }
    }
    char bytes[4];
    // Bytes past lineLength are not read, so a sequence cut off there counts as invalid.
    const int n = std::min(4, lineLength - i);
    for (int k = 0; k < n; ++k)
        bytes[k] = static_cast<char>(reader.at(i + k));
    char32_t cp = 0;
    bool cut = false;
    const std::size_t length = utf8::sequenceAt(std::string_view(bytes, size_t(n)), 0, cp, cut);
    // An invalid byte takes the width of the replacement character and is passed alone.
    advance = advances_.advanceOf(length ? cp : 0xFFFD);
    return length ? int(length) : 1;
}

int WrapModel::charBoundary(LineReader &reader, int offset, int lineLength) const {
    if (doc_.encoding() != TextEncoding::Utf8)
        return offset;
    // A valid sequence has at most three continuation bytes, so the move stops after three even in
    // a long run of stray ones.
    for (int k = 0; k < 3 && offset < lineLength && (reader.at(offset) & 0xC0) == 0x80; ++k)
        ++offset;
    return offset;
}

// ---- rows -----------------------------------------------------------------------

int WrapModel::fitRow(LineReader &reader, int start, int lineLength) {
    // Spaces hang past the edge; a row breaks after its last space, or at
    // the character that does not fit when a word is wider than the row.
    qreal x = 0;
    // Just past the last space or tab of this row, or -1 while there is none.
    int lastBreak = -1;
    int i = start;
    for (int length = 1; i < lineLength; i += length) {
        const unsigned char c = reader.at(i);
        length = 1;
        if (c == ' ') {
            x += advances_.advance(c);
            lastBreak = i + 1;
            continue;
        }
        if (c == '\t') {
            x = advances_.afterTab(x);
            lastBreak = i + 1;
            continue;
        }
        qreal advance = 0;
        length = charAt(reader, i, lineLength, advance);
        const qreal next = x + advance;
        // The first character is taken even when it is wider than the row, so a row is never empty
        // and wrapping always moves on. With a width of 4 and advances of 1, "ab cd" overflows at
        // 'd' and breaks at 3, after the space.
        if (next > width_ && i > start) {
            // Counts what was read, up to the character that did not fit, though the row may end
            // earlier.
            measured_ += i - start;
            return lastBreak > start ? lastBreak : i;
        }
        x = next;
    }
    measured_ += i - start;
    return lineLength;
}

WrapModel::Rows &WrapModel::rows(int line) {
    auto it = rows_.find(line);
    if (it != rows_.end())
        return it->second;
    // Only short lines' records go, and only before a new one is added. A reference to a short
    // line's rows may therefore not be kept over a call for another line.
    if (rows_.size() > MaxShortRecords) {
        for (auto i = rows_.begin(); i != rows_.end();)
            i = isLong(i->first) ? std::next(i) : rows_.erase(i);
    }
    return rows_[line];
}

void WrapModel::extend(int line, Rows &r, int untilOffset) {
    if (r.complete)
        return;
    const int length = doc_.lineLength(line);
    LineReader reader(doc_, line);
    // Goes on until a start past untilOffset is known, so the end of the row holding that offset
    // is known too, or until the line is complete. It needs at least one start in r.starts.
    while (!r.complete && r.starts.back() <= untilOffset) {
        const int end = fitRow(reader, r.starts.back(), length);
        if (end >= length)
            r.complete = true;
        else
            r.starts.push_back(end);
    }
}

int WrapModel::rowStart(int line, int offset) {
    if (!wrapping())
        return 0;
    Rows &r = rows(line);
    extend(line, r, offset);
    // The last start at or before offset. The line's length as offset gives the last row, for
    // which the whole line has to be wrapped.
    return *(std::upper_bound(r.starts.begin(), r.starts.end(), offset) - 1);
}

int WrapModel::rowEnd(int line, int start) {
    const int length = doc_.lineLength(line);
    if (!wrapping())
        return length;
    Rows &r = rows(line);
    extend(line, r, start);
    auto it = std::upper_bound(r.starts.begin(), r.starts.end(), start);
    // No later start after extend() means the row is the line's last.
    return it == r.starts.end() ? length : *it;
}

bool WrapModel::nextRow(int &line, int &start) {
    const int end = rowEnd(line, start);
    if (end < doc_.lineLength(line)) {
        start = end;
        return true;
    }
    // At the document's last row, line and start are left as they were.
    if (line + 1 >= doc_.lineCount())
        return false;
    ++line;
    start = 0;
    return true;
}

bool WrapModel::prevRow(int &line, int &start) {
    if (start > 0) {
        // The offset just before a row's start lies in the row above.
        start = rowStart(line, start - 1);
        return true;
    }
    if (line == 0)
        return false;
    --line;
    // Needs the line above wrapped to its end, which takes long for a long line not yet complete.
    start = rowStart(line, doc_.lineLength(line));
    return true;
}

bool WrapModel::refine(int budgetBytes) {
    if (!wrapping())
        return false;
    // Only lines that somebody has asked about have a record, so the others are not wrapped here.
    for (auto &[line, r] : rows_) {
        if (r.complete)
            continue;
        const long long before = measured_;
        // Each extend() up to the last known start adds one row, so the budget is checked between
        // rows and the last one may go past it.
        while (!r.complete && measured_ - before < budgetBytes)
            extend(line, r, r.starts.back());
        // True even when this slice finished the line: the next call looks for another one, and
        // false comes only when none is left.
        return true;
    }
    return false;
}

// ---- pieces -----------------------------------------------------------------------

qreal WrapModel::measure(LineReader &reader, int from, int to) {
    // Tab stops are counted from the start of the piece, so its width does not depend on the
    // pieces before it and an edit can leave those after it alone.
    qreal x = 0;
    if (doc_.encoding() == TextEncoding::Utf8) {
        for (int i = from; i < to;) {
            if (reader.at(i) == '\t') {
                x = advances_.afterTab(x);
                ++i;
                continue;
            }
            qreal advance = 0;
            i += charAt(reader, i, to, advance);
            x += advance;
        }
        measured_ += to - from;
        return x;
    }
    for (int i = from; i < to; ++i) {
        const unsigned char c = reader.at(i);
        x = c == '\t' ? advances_.afterTab(x) : x + advances_.advance(c);
    }
    measured_ += to - from;
    return x;
}

WrapModel::Pieces &WrapModel::pieces(int line) {
    auto it = pieces_.find(line);
    if (it != pieces_.end())
        return it->second;
    Pieces &p = pieces_[line];
    const int length = doc_.lineLength(line);
    LineReader reader(doc_, line);
    for (int from = 0, to; from < length; from = to) {
        // Moved on to a character's start, so that no character is measured half in one piece and
        // half in the next.
        to = charBoundary(reader, std::min(length, from + PieceSize), length);
        p.length.push_back(to - from);
        p.width.push_back(measure(reader, from, to));
    }
    return p;
}

WrapModel::Piece WrapModel::pieceAt(int line, int offset) {
    const Pieces &p = pieces(line);
    Piece out;
    for (size_t i = 0; i < p.length.size(); ++i) {
        out.end = out.start + p.length[i];
        // An offset on a border belongs to the later piece, and one at or past the line's end to
        // the last piece. With lengths 100 and 80 and widths 700 and 560, offset 100 gives the
        // piece from 100 to 180 at x 700.
        if (offset < out.end || i + 1 == p.length.size())
            return out;
        out.start = out.end;
        out.x += p.width[i];
    }
    return out;
}

WrapModel::Piece WrapModel::pieceAtX(int line, qreal x) {
    const Pieces &p = pieces(line);
    Piece out;
    for (size_t i = 0; i < p.length.size(); ++i) {
        out.end = out.start + p.length[i];
        // An x left of the line gives the first piece, one right of it the last.
        if (x < out.x + p.width[i] || i + 1 == p.length.size())
            return out;
        out.start = out.end;
        out.x += p.width[i];
    }
    return out;
}

std::vector<WrapModel::Piece> WrapModel::piecesIn(int line, qreal x0, qreal x1) {
    const Pieces &p = pieces(line);
    std::vector<Piece> out;
    Piece cur;
    for (size_t i = 0; i < p.length.size() && cur.x < x1; ++i) {
        cur.end = cur.start + p.length[i];
        // A piece that only touches x0 with its right edge is taken as well; one that starts at x1
        // is not.
        if (cur.x + p.width[i] >= x0)
            out.push_back(cur);
        cur.start = cur.end;
        cur.x += p.width[i];
    }
    return out;
}

qreal WrapModel::longLineWidth(int line) {
    const Pieces &p = pieces(line);
    qreal w = 0;
    for (qreal piece : p.width)
        w += piece;
    return w;
}

// ---- edits ------------------------------------------------------------------------

template <class Map> void WrapModel::shiftLines(Map &map, const TextChange &c) {
    // Lines after the edited ones move by the change in the line count.
    const int lastOld = c.firstLine + c.linesRemoved;
    const int delta = c.linesAdded - c.linesRemoved;
    // The first edited line keeps its record here, as onChange() has dealt with it already. With
    // firstLine 10 and two lines removed, the records of 11 and 12 go and that of 13 moves to 11.
    auto it = map.upper_bound(c.firstLine);
    while (it != map.end() && it->first <= lastOld)
        it = map.erase(it);
    if (delta == 0)
        return;
    // Collected apart, since a moved number may still belong to a record that has yet to move.
    Map moved;
    while (it != map.end()) {
        auto node = map.extract(it++);
        node.key() += delta;
        moved.insert(std::move(node));
    }
    map.merge(moved);
}

void WrapModel::onChange(const TextChange &c) {
    const int line = c.firstLine;
    // The edit leaves the start of its first line in place, so the new text gives the right
    // offset.
    const int offset = c.position - doc_.lineStart(line);
    const bool inLine = c.linesAdded == 0 && c.linesRemoved == 0;

    if (auto it = rows_.find(line); it != rows_.end()) {
        // A short line, or one with a single known row, costs little to wrap again when asked for.
        if (!isLong(line) || it->second.starts.size() < 2)
            rows_.erase(it);
        else if (inLine)
            rewrap(line, it->second, offset, c.removed, c.inserted);
        else {
            // The line was cut: the rows before the edit still stand.
            Rows &r = it->second;
            const auto keep = std::upper_bound(r.starts.begin(), r.starts.end(), offset) - r.starts.begin() - 1;
            // The start of the edited row goes too, since the edit may move it. With starts 0, 80,
            // 160 and 240 and an edit at 170, keep is 2 and 0 and 80 remain.
            r.starts.resize(static_cast<size_t>(std::max<std::ptrdiff_t>(1, keep)));
            r.complete = false;
        }
    }
    shiftLines(rows_, c);

    std::optional<Pieces> cut;
    if (auto it = pieces_.find(line); it != pieces_.end()) {
        if (inLine && isLong(line))
            editPieces(line, it->second, offset, c.removed, c.inserted);
        else if (c.linesRemoved == 0)
            cut = std::move(it->second);
        if (!inLine || !isLong(line))
            pieces_.erase(it);
    }
    shiftLines(pieces_, c);
    // Done after the shift: a record already stored under the last new line's number would be
    // moved on once more.
    if (cut)
        splitPieces(*cut, c, offset);
}

void WrapModel::splitPieces(const Pieces &old, const TextChange &c, int offset) {
    // A line cut in two by new breaks: the pieces before the cut stay with
    // the first line, those after it go to the last new line; only the
    // pieces at the cut are measured again.
    const int first = c.firstLine;
    const int last = first + c.linesAdded;
    size_t at = 0;
    int atStart = 0;
    // Finds the piece holding the cut; a cut on a border falls in the later piece.
    while (at + 1 < old.length.size() && atStart + old.length[at] <= offset)
        atStart += old.length[at++];
    const int atEnd = atStart + (old.length.empty() ? 0 : old.length[at]);
    auto measureInto = [this](Pieces &p, int line, int from, int to) {
        LineReader reader(doc_, line);
        for (; from < to;) {
            // Less than two pieces' worth is taken whole, so no tiny piece is left at the end.
            const int end = (to - from < 2 * PieceSize) ? to : charBoundary(reader, from + PieceSize, to);
            p.length.push_back(end - from);
            p.width.push_back(measure(reader, from, end));
            from = end;
        }
    };
    // Lines that are now short get no record here, nor do new lines between the first and the
    // last; pieces() measures them when asked.
    if (isLong(first)) {
        Pieces head;
        head.length.assign(old.length.begin(), old.length.begin() + at);
        head.width.assign(old.width.begin(), old.width.begin() + at);
        measureInto(head, first, atStart, doc_.lineLength(first));
        pieces_[first] = std::move(head);
    }
    if (isLong(last)) {
        // Where the old text after the cut begins in the last line.
        const int resumed = c.position + c.inserted - doc_.lineStart(last);
        Pieces tail;
        measureInto(tail, last, 0, resumed + (atEnd - offset));
        tail.length.insert(tail.length.end(), old.length.begin() + at + 1, old.length.end());
        tail.width.insert(tail.width.end(), old.width.begin() + at + 1, old.width.end());
        pieces_[last] = std::move(tail);
    }
}

void WrapModel::rewrap(int line, Rows &r, int offset, int removed, int inserted) {
    // Wrap again from the row before the edit (a new space may let it break
    // sooner) until a new break meets an old one moved by the edit; the rows
    // after that are the old ones.
    std::vector<int> old = std::move(r.starts);
    const bool oldComplete = r.complete;
    const int delta = inserted - removed;
    auto k = std::upper_bound(old.begin(), old.end(), offset) - old.begin() - 1;
    // One row further back than the row of the edit, but never before the line's first row.
    k = std::max<std::ptrdiff_t>(0, k - 1);
    r.starts.assign(old.begin(), old.begin() + k + 1);
    r.complete = false;
    const int length = doc_.lineLength(line);
    const int editEnd = offset + inserted;
    LineReader reader(doc_, line);
    const long long budgetEnd = measured_ + RewrapBudget;
    while (true) {
        // The budget ends the work only once a start past the inserted text is known. The line
        // stays incomplete, so refine() will take it up.
        if (measured_ > budgetEnd && r.starts.back() > editEnd) {
            // Text that repeats itself may never meet the old breaks: the
            // rest is left to the idle slices and to whoever asks for it.
            return;
        }
        const int end = fitRow(reader, r.starts.back(), length);
        if (end >= length) {
            r.complete = true;
            return;
        }
        if (end > editEnd) {
            // Old starts after the removed range, where they now stand.
            const auto same = std::lower_bound(old.begin(), old.end(), end - delta);
            // A row's break depends only on its start and the text after it, so from a shared
            // start on all breaks agree. An old start before the end of the removed text does not
            // count. With starts 0, 80, 160, 240 and 320 and one byte inserted at 170, wrapping
            // resumes at 80; the break at 241 meets the old 240, and 241 and 321 are taken over.
            if (same != old.end() && *same == end - delta && *same >= offset + removed) {
                for (auto i = same; i != old.end(); ++i)
                    r.starts.push_back(*i + delta);
                // The old starts may themselves have stopped short of the line's end.
                r.complete = oldComplete;
                return;
            }
            if (old.back() + delta < end && !oldComplete) {
                // Past what was known before: wrapping further is left to
                // whoever asks for it.
                r.starts.push_back(end);
                return;
            }
        }
        r.starts.push_back(end);
    }
}

void WrapModel::editPieces(int line, Pieces &p, int offset, int removed, int inserted) {
    // Only the pieces the edit touches are measured again.
    size_t first = 0;
    int start = 0;
    while (first + 1 < p.length.size() && start + p.length[first] <= offset) {
        start += p.length[first];
        ++first;
    }
    size_t last = first;
    int end = start + (p.length.empty() ? 0 : p.length[first]);
    // Takes in further pieces until the removed range is covered.
    while (last + 1 < p.length.size() && end < offset + removed) {
        ++last;
        end += p.length[last];
    }
    // The end of the touched pieces in the new text. With three pieces of 100, 80 bytes removed at
    // 150 and 10 inserted, the second and third are touched, and 100 to 230 is measured again.
    const int newEnd = end - removed + inserted;
    std::vector<int> lengths;
    std::vector<qreal> widths;
    LineReader reader(doc_, line);
    for (int from = start, to; from < newEnd; from = to) {
        to = (newEnd - from < 2 * PieceSize) ? newEnd : charBoundary(reader, from + PieceSize, newEnd);
        lengths.push_back(to - from);
        widths.push_back(measure(reader, from, to));
        if (to == newEnd)
            break;
    }
    // The line was empty before, so there is no piece to replace and the erase below would reach
    // past the end.
    if (p.length.empty()) {
        p.length = lengths;
        p.width = widths;
        return;
    }
    // Lengths and widths change together, as the same index has to mean the same piece in both.
    p.length.erase(p.length.begin() + first, p.length.begin() + last + 1);
    p.width.erase(p.width.begin() + first, p.width.begin() + last + 1);
    p.length.insert(p.length.begin() + first, lengths.begin(), lengths.end());
    p.width.insert(p.width.begin() + first, widths.begin(), widths.end());
}
