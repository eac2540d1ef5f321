/*
 * Keeps decoded, shaped rows of text keyed by line and start offset, so that a row asked for again
 * is neither copied nor laid out again. layout() looks a row up and, on a miss, has makeLayout()
 * copy the bytes, decode them and build one unwrapped QTextLine. An edit must reach onChange()
 * before the next layout() call, because a hit is judged by line, start and end alone, not by the
 * text. trim() ages entries by a generation number that layout() stamps on them.
 */
#include "editor/LayoutCache.h"

#include "codepage/Utf8Sequence.h"
#include "editor/ScreenChars.h"
#include "text/TextDocument.h"

#include <QTextOption>

#include <climits>
#include <string>

namespace {
// Looked at in trim() alone, so the map may grow past it between two calls.
constexpr size_t MaxEntries = 600;
} // namespace

LayoutCache::LayoutCache(const TextDocument &doc) : doc_(doc) {}
LayoutCache::~LayoutCache() = default;

// Font and tab stop are built into each finished layout, so the old ones cannot be adapted and all
// go.
void LayoutCache::setFont(const QFont &font, qreal tabStop) {
    font_ = font;
    tabStop_ = tabStop;
    clear();
}

namespace {

// UTF-8 bytes for the screen: each character as itself, ASCII as the
// one-byte table has it (control bytes as the letters of their marks), a
// byte in no valid sequence as U+FFFD, marked as a control byte is.
} // namespace

// Walks the bytes once and fills both directions of the map. For the bytes 61 D0 B9 (a Latin and a
// Cyrillic letter) unitOf becomes {0, 1, 1, 2} and byteOf {0, 1, 3}.
QString LayoutCache::decodeUtf8(std::string_view bytes, Marks *marks, OffsetMap &map) {
    const char16_t *table = screenchars::table();
    const int n = int(bytes.size());
    QString text;
    text.reserve(n);
    map.unitOf.assign(size_t(n) + 1, 0);
    map.byteOf.clear();
    map.byteOf.reserve(size_t(n) + 1);
    for (int i = 0; i < n;) {
        const auto b = static_cast<unsigned char>(bytes[size_t(i)]);
        const int unit = int(text.size());
        std::size_t length = 1;
        if (b < 0x80) {
            text += QChar(table[b]);
            if (marks && (b <= ' ' || b == 0x7F))
                marks->push_back({unit, b});
        } else {
            char32_t cp = 0;
            bool cut = false;
            length = utf8::sequenceAt(bytes, size_t(i), cp, cut);
            // A stray byte still advances by one, so the loop goes on and the byte gets its own
            // place in the map.
            if (length == 0) {
                length = 1;
                text += QChar(0xFFFD);
                if (marks)
                    marks->push_back({unit, 0x7F}); // framed as a control byte
            } else if (cp >= 0x10000) {
                text += QChar(QChar::highSurrogate(cp));
                text += QChar(QChar::lowSurrogate(cp));
            } else {
                text += QChar(char16_t(cp));
            }
        }
        for (std::size_t k = 0; k < length; ++k)
            map.unitOf[size_t(i) + k] = unit;
        // Runs once for a character of one unit and twice for a surrogate pair, whose halves both
        // point at the first byte.
        while (int(map.byteOf.size()) < int(text.size()))
            map.byteOf.push_back(i);
        i += int(length);
    }
    // The closing entries map the end of the bytes to the end of the text, so a position after the
    // last character converts too.
    map.unitOf[size_t(n)] = int(text.size());
    map.byteOf.push_back(n);
    return text;
}

std::unique_ptr<QTextLayout> LayoutCache::makeLayout(int line, int start, int end, Marks *marks,
                                                     OffsetMap *map) const {
    const int n = std::max(0, end - start);
    std::string bytes(static_cast<size_t>(n), '\0');
    doc_.copyTo(doc_.lineStart(line) + start, n, bytes.data());
    QString text;
    if (doc_.encoding() == TextEncoding::Utf8) {
        OffsetMap own;
        text = decodeUtf8(bytes, marks, map ? *map : own);
    } else {
        // A reused entry may still hold a map; an empty one stands for equal offsets.
        if (map)
            *map = {};
        const char16_t *table = screenchars::table();
        text = QString(n, Qt::Uninitialized);
        QChar *out = text.data();
        for (int i = 0; i < n; ++i) {
            const auto b = static_cast<unsigned char>(bytes[static_cast<size_t>(i)]);
            out[i] = QChar(table[b]);
            if (marks && (b <= ' ' || b == 0x7F))
                marks->push_back({i, b});
        }
    }

    auto layout = std::make_unique<QTextLayout>(text, font_);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(tabStop_);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine row = layout->createLine();
    if (row.isValid()) {
        row.setLineWidth(1e7);
        row.setPosition(QPointF(0, 0));
    }
    layout->endLayout();
    // Counts the bytes asked for, whatever the encoding.
    laidOut_ += n;
    return layout;
}

// The pointers given back belong to the entry: they hold until it is dropped or laid out again
// with another end.
QTextLayout *LayoutCache::layout(int line, int start, int end, const Marks **marks, const OffsetMap **map) {
    // A new key makes an empty entry here, and its null layout sends it through makeLayout().
    Entry &e = entries_[{line, start}];
    if (!e.layout || e.end != end) {
        e.marks.clear();
        e.layout = makeLayout(line, start, end, &e.marks, &e.map);
        e.end = end;
    }
    e.used = generation_;
    if (marks)
        *marks = &e.marks;
    if (map)
        *map = &e.map;
    return e.layout.get();
}

void LayoutCache::onChange(const TextChange &c) {
    // The edited lines go; the lines after them move by the change in the
    // line count.
    const int lastOld = c.firstLine + c.linesRemoved;
    const int delta = c.linesAdded - c.linesRemoved;
    if (delta == 0 && c.linesRemoved == 0) {
        editInLine(c);
        return;
    }
    auto it = entries_.lower_bound({c.firstLine, INT_MIN});
    while (it != entries_.end() && it->first.first <= lastOld)
        it = entries_.erase(it);
    if (delta == 0)
        return;
    std::map<Key, Entry> moved;
    while (it != entries_.end()) {
        auto node = entries_.extract(it++);
        node.key().first += delta;
        moved.insert(std::move(node));
    }
    entries_.merge(moved);
}

void LayoutCache::editInLine(const TextChange &c) {
    // Within one line: the rows before the edit stand, the rows after it
    // hold the same text further on; only the rows the edit touches go.
    const int line = c.firstLine;
    // An edit inside the line leaves the line's start where it was, so this holds although the
    // document already has the new text.
    const int offset = c.position - doc_.lineStart(line);
    const int shift = c.inserted - c.removed;
    std::map<Key, Entry> moved;
    for (auto it = entries_.lower_bound({line, INT_MIN}); it != entries_.end() && it->first.first == line;) {
        const int start = it->first.second;
        // Rows that merely touch the edit go as well. Inserting 3 bytes at offset 10 among rows
        // 0-5, 5-10, 10-20 and 20-30 keeps the first, drops the next two and makes the last 23-33.
        if (it->second.end < offset) {
            ++it;
        } else if (start > offset + c.removed) {
            auto node = entries_.extract(it++);
            node.key().second += shift;
            node.mapped().end += shift;
            moved.insert(std::move(node));
        } else {
            it = entries_.erase(it);
        }
    }
    entries_.merge(moved);
}

void LayoutCache::clear() { entries_.clear(); }

// Rows asked for since the last call survive even when they alone exceed the limit.
void LayoutCache::trim() {
    if (entries_.size() > MaxEntries) {
        for (auto it = entries_.begin(); it != entries_.end();)
            it = it->second.used == generation_ ? std::next(it) : entries_.erase(it);
    }
    ++generation_;
}
