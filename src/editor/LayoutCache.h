#pragma once
// The text layouts of the visual rows on the screen (and of the pieces of a
// long unwrapped line), decoded from the document's bytes when first asked
// for and kept until an edit touches their line.

#include <QFont>
#include <QTextLayout>

#include <algorithm>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

class TextDocument;
struct TextChange;

class LayoutCache {
public:
    explicit LayoutCache(const TextDocument &doc);
    ~LayoutCache();

    // A blank, a tab or a control byte of a laid-out row, which painting
    // marks: offset in the layout's text, and the byte.
    struct Mark {
        int offset;
        unsigned char byte;
    };
    using Marks = std::vector<Mark>;

    // Byte offsets of a layout's bytes and indexes in its text. A one-byte
    // document's are the same (the map is empty); a UTF-8 document's differ
    // where a character takes more than one byte. A byte inside a character
    // goes to that character's index; an index inside a character (the second
    // half of a surrogate pair) to its first byte.
    struct OffsetMap {
        std::vector<int> unitOf; // byte offset (0..bytes) -> index
        std::vector<int> byteOf; // index (0..length) -> byte offset
        int unit(int byte) const {
            return unitOf.empty() ? byte : unitOf[size_t(std::clamp(byte, 0, int(unitOf.size()) - 1))];
        }
        int byte(int unit) const {
            return byteOf.empty() ? unit : byteOf[size_t(std::clamp(unit, 0, int(byteOf.size()) - 1))];
        }
    };

    // UTF-8 bytes as the screen shows them (see layout()), with their map.
    static QString decodeUtf8(std::string_view bytes, Marks *marks, OffsetMap &map);

    void setFont(const QFont &font, qreal tabStop);
    // The layout of bytes [start, end) of a line, one QTextLine at x 0, and
    // (when marks and map are given) the marks in it (at indexes of its
    // text) and its offset map. Bytes decode in the document's encoding; in
    // UTF-8 a byte in no valid sequence is laid out as U+FFFD and marked.
    QTextLayout *layout(int line, int start, int end, const Marks **marks = nullptr, const OffsetMap **map = nullptr);
    // A layout made afresh and not kept (the row holding a preedit).
    std::unique_ptr<QTextLayout> makeLayout(int line, int start, int end, Marks *marks = nullptr,
                                            OffsetMap *map = nullptr) const;

    void onChange(const TextChange &change);
    void clear();
    // Drops the layouts not asked for since the last call, once there are many.
    void trim();

    // Characters laid out so far (tests check that work stays local).
    long long laidOutCharacters() const { return laidOut_; }

private:
    struct Entry {
        int end = 0;
        std::unique_ptr<QTextLayout> layout;
        Marks marks;
        OffsetMap map;
        quint64 used = 0;
    };
    using Key = std::pair<int, int>;
    void editInLine(const TextChange &change);

    const TextDocument &doc_;
    QFont font_;
    qreal tabStop_ = 80;
    std::map<Key, Entry> entries_;
    quint64 generation_ = 1;
    mutable long long laidOut_ = 0;
};
