#include "text/LineBreaks.h"

#include <algorithm>
#include <bit>
#include <cstring>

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

// Calls f(p) for each CR or LF in [begin, end) in order; stops and returns
// false as soon as f does.
template <typename F> bool forEachBreakByte(const char *begin, const char *end, F f) {
    const char *p = begin;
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

void scanBreaks(SplitText text, size_t from, size_t to, BreakCounts &counts, std::vector<int32_t> *starts) {
    to = std::min(to, text.size());
    if (from >= to)
        return;
    const size_t size = text.size();
    auto visit = [&](size_t e, char c) {
        if (c == '\n') {
            if (e > 0 && text.at(e - 1) == '\r')
                ++counts.crlf;
            else
                ++counts.lf;
        } else if (e + 1 < size && text.at(e + 1) == '\n') {
            return; // the CR of a CR LF: the break ends at the LF
        } else {
            ++counts.cr;
        }
        if (starts)
            starts->push_back(static_cast<int32_t>(e + 1));
    };
    const size_t split = text.first.size();
    if (from < split) {
        const char *base = text.first.data();
        forEachBreakByte(base + from, base + std::min(to, split), [&](const char *q) {
            visit(static_cast<size_t>(q - base), *q);
            return true;
        });
    }
    if (to > split) {
        const char *base = text.second.data();
        forEachBreakByte(base + (std::max(from, split) - split), base + (to - split), [&](const char *q) {
            visit(split + static_cast<size_t>(q - base), *q);
            return true;
        });
    }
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
