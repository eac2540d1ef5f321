#include "text/LineBreaks.h"

#include <cstring>

namespace {

// Eight bytes at a time: a word has a CR or LF when one of its bytes XORed
// with that value is zero.
constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighs = 0x8080808080808080ull;

inline bool hasZeroByte(uint64_t v) { return ((v - kOnes) & ~v & kHighs) != 0; }

inline bool hasBreakByte(uint64_t w) {
    return hasZeroByte(w ^ (kOnes * '\n')) || hasZeroByte(w ^ (kOnes * '\r'));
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
    while (end - p >= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        if (hasBreakByte(w))
            break;
        p += 8;
    }
    for (; p != end; ++p) {
        if (*p == '\n' || *p == '\r')
            return p;
    }
    return end;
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

bool scanLineStarts(std::string_view bytes, LineBreak style, int32_t base, std::vector<int32_t> &starts) {
    const char *begin = bytes.data();
    const char *end = begin + bytes.size();
    const char *p = begin;
    const char single = style == LineBreak::Cr ? '\r' : '\n';
    while ((p = findBreakByte(p, end)) != end) {
        if (style == LineBreak::CrLf) {
            if (*p != '\r' || p + 1 == end || p[1] != '\n')
                return false;
            p += 2;
        } else {
            if (*p != single)
                return false;
            ++p;
        }
        starts.push_back(base + static_cast<int32_t>(p - begin));
    }
    return true;
}

bool hasForeignBreaks(std::string_view bytes, LineBreak style) {
    const char *end = bytes.data() + bytes.size();
    const char *p = bytes.data();
    while ((p = findBreakByte(p, end)) != end) {
        switch (style) {
        case LineBreak::CrLf:
            if (*p != '\r' || p + 1 == end || p[1] != '\n')
                return true;
            p += 2;
            break;
        case LineBreak::Lf:
            if (*p != '\n')
                return true;
            ++p;
            break;
        case LineBreak::Cr:
            if (*p != '\r')
                return true;
            ++p;
            break;
        }
    }
    return false;
}

int countLineBreaks(std::string_view bytes, LineBreak style) {
    // In a text of one style the last byte of each break is enough.
    const char last = style == LineBreak::Cr ? '\r' : '\n';
    int n = 0;
    const char *end = bytes.data() + bytes.size();
    for (const char *p = bytes.data(); (p = findBreakByte(p, end)) != end; ++p)
        n += *p == last;
    return n;
}

std::string convertLineBreaks(std::string_view bytes, LineBreak style) {
    const std::string_view br = lineBreakBytes(style);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 32 + 16);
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
    return out;
}
