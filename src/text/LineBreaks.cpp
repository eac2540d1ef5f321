#include "text/LineBreaks.h"

#include "text/HugePages.h"
#include "text/LineIndex.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace {

// Eight bytes at a time: a mask with the high bit set in exactly the bytes
// that are CR or LF.
constexpr uint64_t kLows = 0x7F7F7F7F7F7F7F7Full;

inline uint64_t zeroBytes(uint64_t v) { return ~(((v & kLows) + kLows) | v | kLows); }

inline uint64_t breakMask(uint64_t w) {
    return zeroBytes(w ^ 0x0A0A0A0A0A0A0A0Aull) | zeroBytes(w ^ 0x0D0D0D0D0D0D0D0Dull);
}

inline uint64_t load(const char *p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

// The offset in the word of the first byte the mask marks.
inline int firstMarked(uint64_t m) {
    if constexpr (std::endian::native == std::endian::little)
        return std::countr_zero(m) >> 3;
    else
        return std::countl_zero(m) >> 3;
}

inline uint64_t dropFirst(uint64_t m) {
    if constexpr (std::endian::native == std::endian::little)
        return m & (m - 1);
    else
        return m & ~(uint64_t(0x80) << (56 - 8 * firstMarked(m)));
}

#if defined(__GNUC__)
#define QUILLERY_INLINE __attribute__((always_inline))
#else
#define QUILLERY_INLINE
#endif

// Calls f(p) for each CR or LF in [begin, end) in order; stops and returns
// false as soon as f does.
template <typename F> bool forEachBreakByte(const char *begin, const char *end, F f) {
    const char *p = begin;
#if defined(__GNUC__)
    // Sixteen bytes at a time where the compiler has vectors (one compare
    // per byte value over the whole block), most blocks of a text holding
    // no break at all; the words of a block that does are gone through as
    // below.
    using Block = unsigned char __attribute__((vector_size(16)));
    for (; end - p >= 32; p += 32) {
        Block v[2];
        std::memcpy(v, p, 32);
        const Block marks[2] = {(Block)((v[0] == 0x0A) | (v[0] == 0x0D)), (Block)((v[1] == 0x0A) | (v[1] == 0x0D))};
        uint64_t words[4];
        std::memcpy(words, marks, 32);
        if ((words[0] | words[1] | words[2] | words[3]) == 0)
            continue;
        for (int h = 0; h < 4; ++h) {
            for (uint64_t m = words[h] & 0x8080808080808080ull; m; m = dropFirst(m)) {
                if (!f(p + 8 * h + firstMarked(m)))
                    return false;
            }
        }
    }
#endif
    for (; end - p >= 8; p += 8) {
        for (uint64_t m = breakMask(load(p)); m; m = dropFirst(m)) {
            if (!f(p + firstMarked(m)))
                return false;
        }
    }
    for (; p != end; ++p) {
        if ((*p == '\n' || *p == '\r') && !f(p))
            return false;
    }
    return true;
}

} // namespace

std::string_view lineBreakBytes(LineBreak style) {
    switch (style) {
    case LineBreak::Lf:
        return "\n";
    case LineBreak::Cr:
        return "\r";
    case LineBreak::CrLf:
        break;
    }
    return "\r\n";
}

const char *findBreakByte(const char *p, const char *end) {
    const char *found = end;
    forEachBreakByte(p, end, [&found](const char *q) {
        found = q;
        return false;
    });
    return found;
}

size_t countBreaks(std::string_view bytes) {
    // CRs and LFs less the CR LF pairs, eight bytes at a time: a CR marked
    // in one byte and an LF in the next, or a CR ending one word and an LF
    // starting the next. Each marked byte of a mask is turned into a 1 in
    // its byte, and one multiply adds the eight up into the top byte.
    constexpr bool little = std::endian::native == std::endian::little;
    const auto sum = [](uint64_t m) { return static_cast<size_t>(((m >> 7) * 0x0101010101010101ull) >> 56); };
    const char *p = bytes.data(), *end = p + bytes.size();
    size_t n = 0;
    bool crBefore = false;
    for (; end - p >= 8; p += 8) {
        const uint64_t w = load(p);
        const uint64_t cr = zeroBytes(w ^ 0x0D0D0D0D0D0D0D0Dull), lf = zeroBytes(w ^ 0x0A0A0A0A0A0A0A0Aull);
        const uint64_t pairs = (little ? cr << 8 : cr >> 8) & lf;
        const bool lfFirst = (lf & (little ? 0x80ull : 0x80ull << 56)) != 0;
        n += sum(cr) + sum(lf) - sum(pairs) - (crBefore && lfFirst);
        crBefore = (cr & (little ? 0x80ull << 56 : 0x80ull)) != 0;
    }
    for (; p != end; ++p) {
        if (*p == '\r')
            ++n;
        else if (*p == '\n' && !crBefore)
            ++n;
        crBefore = *p == '\r';
    }
    return n;
}

LineBreak detectLineBreak(std::string_view bytes) {
    const char *end = bytes.data() + bytes.size();
    const char *p = findBreakByte(bytes.data(), end);
    if (p == end)
        return LineBreak::CrLf;
    if (*p == '\n')
        return LineBreak::Lf;
    return (p + 1 != end && p[1] == '\n') ? LineBreak::CrLf : LineBreak::Cr;
}

namespace {

// Every line break whose last byte lies in [from, to) of the text: counted
// by style into counts, and onStart(the position after it) called for each
// in order. Stops, returning false, as soon as onStart does.
template <typename OnStart>
bool forEachBreak(SplitText text, size_t from, size_t to, BreakCounts &counts, OnStart onStart) {
    to = std::min(to, text.size());
    if (from >= to)
        return true;
    // Each piece read through its own pointer; only the byte across the
    // seam comes from the other one (-1: none).
    auto scanPiece = [&](std::string_view piece, size_t offset, size_t lo, size_t hi, int before, int after) {
        const char *base = piece.data();
        const char *last = base + piece.size();
        BreakCounts found;
        const bool whole = forEachBreakByte(base + lo, base + hi, [&](const char *q) QUILLERY_INLINE {
            if (*q == '\n') {
                const int prev = q > base ? static_cast<unsigned char>(q[-1]) : before;
                if (prev == '\r')
                    ++found.crlf;
                else
                    ++found.lf;
            } else {
                const int next = q + 1 < last ? static_cast<unsigned char>(q[1]) : after;
                if (next == '\n')
                    return true; // the CR of a CR LF: the break ends at the LF
                ++found.cr;
            }
            return onStart(offset + static_cast<size_t>(q - base) + 1);
        });
        counts += found;
        return whole;
    };
    const std::string_view first = text.first, second = text.second;
    const size_t split = first.size();
    if (from < split &&
        !scanPiece(first, 0, from, std::min(to, split), -1, second.empty() ? -1 : static_cast<unsigned char>(second.front())))
        return false;
    if (to > split)
        return scanPiece(second, split, std::max(from, split) - split, to - split,
                         first.empty() ? -1 : static_cast<unsigned char>(first.back()), -1);
    return true;
}

} // namespace

void scanBreaks(SplitText text, size_t from, size_t to, BreakCounts &counts, std::vector<int32_t> *starts) {
    forEachBreak(text, from, to, counts, [starts](size_t start) QUILLERY_INLINE {
        if (starts)
            starts->push_back(static_cast<int32_t>(start));
        return true;
    });
}

bool linesMatchText(SplitText text, const LineIndex &lines, const BreakCounts &counts) {
    const int n = lines.count();
    if (n < 1 || lines.start(0) != 0)
        return false;
    int line = 1;
    BreakCounts found;
    const bool all = forEachBreak(text, 0, text.size(), found, [&](size_t start) {
        if (line >= n || static_cast<size_t>(lines.start(line)) != start)
            return false;
        ++line;
        return true;
    });
    return all && line == n && found == counts;
}

LineScan::LineScan(size_t expected) {
    // A first guess at the line count keeps the list from growing many
    // times over a large text.
    auto &starts = lines_.starts;
    starts.reserve(hugeFriendlySize((expected / 48 + 16) * sizeof(int32_t)) / sizeof(int32_t));
    adviseHugePages(starts.data(), starts.capacity() * sizeof(int32_t));
    starts.push_back(0);
}

void LineScan::advance(std::string_view text) {
    if (text.size() <= scanned_ + 1)
        return;
    scanBreaks(SplitText(text), scanned_, text.size() - 1, lines_.counts, &lines_.starts);
    scanned_ = text.size() - 1;
}

TextLines LineScan::finish(std::string_view text) {
    scanBreaks(SplitText(text), scanned_, text.size(), lines_.counts, &lines_.starts);
    scanned_ = text.size();
    return std::move(lines_);
}

TextLines scanLines(std::string_view text) { return LineScan(text.size()).finish(text); }

bool allOfStyle(const BreakCounts &b, LineBreak style) {
    switch (style) {
    case LineBreak::CrLf:
        return b.lf == 0 && b.cr == 0;
    case LineBreak::Lf:
        return b.crlf == 0 && b.cr == 0;
    case LineBreak::Cr:
        return b.crlf == 0 && b.lf == 0;
    }
    return true;
}

bool hasForeignBreaks(std::string_view bytes, LineBreak style) {
    const char *begin = bytes.data();
    const char *end = begin + bytes.size();
    const char own = style == LineBreak::Cr ? '\r' : '\n';
    return !forEachBreakByte(begin, end, [&](const char *q) {
        if (style != LineBreak::CrLf)
            return *q == own;
        if (*q == '\r')
            return q + 1 != end && q[1] == '\n';
        return q != begin && q[-1] == '\r';
    });
}

namespace {

void appendConverted(std::string &out, std::string_view bytes, std::string_view br) {
    const char *end = bytes.data() + bytes.size();
    const char *p = bytes.data();
    while (p != end) {
        const char *q = findBreakByte(p, end);
        out.append(p, q);
        if (q == end)
            break;
        out.append(br);
        p = q + 1;
        if (*q == '\r' && p != end && *p == '\n')
            ++p;
    }
}

} // namespace

std::string convertLineBreaks(std::string_view bytes, LineBreak style) { return convertLineBreaks(SplitText{bytes, {}}, style); }

std::string convertLineBreaks(SplitText text, LineBreak style) {
    const std::string_view br = lineBreakBytes(style);
    std::string out;
    out.reserve(text.size() + text.size() / 32 + 16);
    std::string_view first = text.first, second = text.second;
    // A CR LF cut by the seam is one break.
    if (!first.empty() && first.back() == '\r' && !second.empty() && second.front() == '\n') {
        first.remove_suffix(1);
        second.remove_prefix(1);
        appendConverted(out, first, br);
        out.append(br);
    } else {
        appendConverted(out, first, br);
    }
    appendConverted(out, second, br);
    return out;
}
