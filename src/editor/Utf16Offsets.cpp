// Byte offsets and UTF-16 positions, through checkpoints kept across edits.

#include "editor/Utf16Offsets.h"

#include "codepage/FileCodePage.h"
#include "codepage/SavedLength.h"
#include "codepage/Utf8Sequence.h"

#include <algorithm>

namespace {

// The gap aimed at between two marks; each mark goes to the place SavedLengthStop finds there, so
// the gap need not be exactly this.
constexpr int Step = 64 * 1024;

// UTF-16 in either order: two bytes a unit.
const TFileCodePage &utf16Page() {
    // Looked up once. Either byte order will do, since only the length of the result is used.
    static const TFileCodePage *page = [] {
        for (const TFileCodePage *p : FileCodePages())
            if (p->utf16 != Utf16Order::None)
                return p;
        return &Windows1251Page();
    }();
    return *page;
}

} // namespace

Utf16Offsets::Utf16Offsets(TextDocument &doc) : doc_(doc), encoding_(doc.encoding()) {
    // The listener holds this, so the destructor takes it off, and the document has to outlive
    // this object.
    listener_ = doc_.addBeforeChangeListener([this](int position, int removed) { beforeChange(position, removed); });
}

Utf16Offsets::~Utf16Offsets() { doc_.removeListener(listener_); }

std::int64_t Utf16Offsets::count(int from, int to) const {
    if (doc_.encoding() != TextEncoding::Utf8)
        return to - from;
    return SavedLength(utf16Page(), TextEncoding::Utf8, doc_.halves(), size_t(from), size_t(to)) / 2;
}

void Utf16Offsets::beforeChange(int position, int removed) {
    // There is room for one pending edit, so the one before is settled first, while the text is
    // still as that edit left it and its part can be counted.
    settle();
    const int length = doc_.length();
    // The whole text goes, so no mark but the one at 0 can stand and there is no part to count.
    if (position == 0 && removed == length) {
        marks_.assign(1, Mark{0, 0});
        return;
    }
    // As for the saved size: the part whose characters the edit may change
    // lies between two places that part every text (SavedLengthStop).
    const SplitText text = doc_.halves();
    const int from = position == 0 ? 0 : int(SavedLengthStop(text, size_t(position - 1), false));
    const int to = int(SavedLengthStop(text, size_t(std::min(length, position + removed + 3)), true));
    pending_ = Pending{from, to, length, count(from, to)};
}

void Utf16Offsets::settle() {
    if (doc_.encoding() != encoding_) {
        // Counted for the other encoding: afresh.
        encoding_ = doc_.encoding();
        marks_.assign(1, Mark{0, 0});
        // The pending units were counted in the old encoding too, so they cannot be compared with
        // a new count.
        pending_.reset();
    }
    if (!pending_)
        return;
    const Pending p = *pending_;
    pending_.reset();
    // The edit lies inside the part, so the part's end moves by as much as the text grew. With a
    // part from 100 to 120 and five bytes inserted, 100 to 125 is counted again and a mark at 500
    // moves to 505.
    const int grown = doc_.length() - p.length;
    const std::int64_t unitsGrown = count(p.from, p.to + grown) - p.units;
    // Marks inside the part go; those after it move with it.
    auto first = std::upper_bound(marks_.begin(), marks_.end(), p.from, [](int b, const Mark &m) { return b < m.bytes; });
    // A mark at p.from stays put and one at p.to is kept but moved. The mark at 0 is thus never
    // erased; back() and markBefore() need it.
    auto last = std::lower_bound(first, marks_.end(), p.to, [](const Mark &m, int b) { return m.bytes < b; });
    first = marks_.erase(first, last);
    for (auto it = first; it != marks_.end(); ++it) {
        it->bytes += grown;
        it->units += unitsGrown;
    }
}

void Utf16Offsets::extendTo(int bytes) {
    const SplitText text = doc_.halves();
    while (marks_.back().bytes < bytes) {
        const Mark &m = marks_.back();
        const int next = int(SavedLengthStop(text, size_t(std::min(doc_.length(), m.bytes + Step)), true));
        // Without a step forward the loop would add the same mark again and again.
        if (next <= m.bytes)
            break;
        marks_.push_back(Mark{next, m.units + count(m.bytes, next)});
    }
}

const Utf16Offsets::Mark &Utf16Offsets::markBefore(int bytes) const {
    auto it = std::upper_bound(marks_.begin(), marks_.end(), bytes, [](int b, const Mark &m) { return b < m.bytes; });
    return *(it - 1);
}

int Utf16Offsets::unitsAt(int bytes) {
    settle();
    bytes = std::clamp(bytes, 0, doc_.length());
    extendTo(bytes);
    const Mark &m = markBefore(bytes);
    return int(m.units + count(m.bytes, bytes));
}

int Utf16Offsets::bytesAt(int units) {
    settle();
    if (units <= 0)
        return 0;
    if (doc_.encoding() != TextEncoding::Utf8)
        return std::min(units, doc_.length());
    // The marks far enough, then the characters after the last one short of it.
    while (marks_.back().units < units && marks_.back().bytes < doc_.length())
        extendTo(marks_.back().bytes + 1);
    auto it = std::upper_bound(marks_.begin(), marks_.end(), std::int64_t(units),
                               [](std::int64_t u, const Mark &m) { return u < m.units; });
    const Mark &m = *(it - 1);
    std::int64_t at = m.units;
    int pos = m.bytes;
    const int length = doc_.length();
    while (pos < length) {
        char bytes[4];
        const int n = std::min(4, length - pos);
        for (int k = 0; k < n; ++k)
            bytes[k] = char(doc_.byteAt(pos + k));
        char32_t cp = 0;
        bool cut = false;
        const auto lead = static_cast<unsigned char>(bytes[0]);
        const int step = lead < 0x80 ? 1 : std::max(1, int(utf8::sequenceAt(std::string_view(bytes, size_t(n)), 0, cp, cut)));
        const int stepUnits = step == 4 ? 2 : 1;
        // The character would go past units, so units lies at its start or inside its pair. For an
        // 'a' and then a four-byte character, units 2 stops with at 1 and pos 1, while units 3
        // gives 5.
        if (at + stepUnits > units)
            break;
        at += stepUnits;
        pos += step;
    }
    return pos;
}
