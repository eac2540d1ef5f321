// The case change of a whole text, in one pass over it where it lies:
// each character's new bytes over its own place while its length holds,
// the rest rebuilt after the first that changes length.

#include "codepage/Utf8Case.h"

#include "codepage/Utf8CaseMaps.h"
#include "codepage/Utf8Chars.h"
#include "text/UnfilledString.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace utf8 {
using namespace casemaps;

namespace {

// One step of the loops below, for two bytes of the text (one at the step's
// position and the next): the new bytes of the character there (bits 0-15,
// the first byte low; after a one-byte character the second is the next
// byte as it stands, which the next step writes over), its length (bits
// 16-17) and whether it is a word character (bit 18, for Title Case). 0
// where a step cannot be taken so: a character of three or four bytes, a
// byte of no sequence, a character whose new bytes are of another length.
constexpr unsigned LengthShift = 16, WordShift = 18;
constexpr std::size_t StepCount = 0x10000;

std::uint32_t stepOf(Map map, unsigned first, unsigned next) {
    char32_t cp;
    std::size_t length;
    if (first < 0x80) {
        cp = first;
        length = 1;
    } else if (first >= 0xC2 && first <= 0xDF && (next & 0xC0) == 0x80) {
        cp = (char32_t(first & 0x1F) << 6) | (next & 0x3F);
        length = 2;
    } else {
        return 0;
    }
    const Mapped &m = tables()[map][cp];
    if (m.length != length)
        return 0;
    const unsigned second = length == 2 ? static_cast<unsigned char>(m.bytes[1]) : next;
    return static_cast<unsigned char>(m.bytes[0]) | second << 8 | std::uint32_t(length) << LengthShift |
           std::uint32_t(wordChars()[cp]) << WordShift;
}

const std::uint32_t *steps(Map map) {
    static const std::array<std::vector<std::uint32_t>, MapCount> all = [] {
        std::array<std::vector<std::uint32_t>, MapCount> t;
        for (int map = 0; map < MapCount; ++map) {
            t[map].resize(StepCount);
            for (unsigned pair = 0; pair < StepCount; ++pair)
                t[map][pair] = stepOf(Map(map), pair & 0xFF, pair >> 8);
        }
        return t;
    }();
    return all[map].data();
}

// What a case change reads: the map of a character after one that is not a
// word character and after one that is (they differ for Title Case alone),
// and whether it is still after a word character.
struct CaseWork {
    const std::uint32_t *table[2];
    Map map[2];
    bool title;
    bool afterWord;

    CaseWork(CaseKind kind, bool afterWordChar) : title(kind == CaseKind::Title), afterWord(afterWordChar) {
        const Map simple = kind == CaseKind::Upper ? Upper : kind == CaseKind::Lower ? Lower : Toggle;
        map[0] = title ? Title : simple;
        map[1] = title ? Lower : simple;
        table[0] = steps(map[0]);
        table[1] = steps(map[1]);
    }
    Map now() const { return map[afterWord]; }
    // The one character at pos, through Qt's data where no step has it.
    void mapOne(SplitText text, std::size_t pos, std::string &into, std::size_t &length) {
        const Char c = charAt(text, pos);
        into.clear();
        appendMapped(into, now(), c.cp);
        length = c.length;
        if (title)
            afterWord = isWordChar(c.cp);
    }
};

// Steps over piece[i, n - 1) while each character keeps its length, each
// written over out at its own place; returns where it stopped (before the
// last byte at the latest: a character there may go on in the next piece).
template <bool TitleCase>
std::size_t stepInPlace(CaseWork &work, const unsigned char *in, std::size_t i, std::size_t n, unsigned char *out) {
    const std::uint32_t *const upper = work.table[0], *const lower = work.table[1];
    unsigned word = work.afterWord;
    while (i + 1 < n) {
        const unsigned first = in[i];
        const std::uint32_t step = (TitleCase && word ? lower : upper)[first | unsigned(in[i + 1]) << 8];
        if (step == 0)
            break;
        out[i] = static_cast<unsigned char>(step);
        out[i + 1] = static_cast<unsigned char>(step >> 8);
        // A step is one byte below 0x80 and two from a lead byte up: taken
        // from the byte, the next step need not wait for the table.
        i += 1 + (first >> 7);
        if constexpr (TitleCase)
            word = (step >> WordShift) & 1;
    }
    work.afterWord = word;
    return i;
}

// The same writing after out[w], while at least Most bytes of room are
// left before end; returns where it stopped in the piece.
constexpr std::size_t Most = 16; // the most bytes one character's mapping takes, and more
std::size_t stepAppending(CaseWork &work, const unsigned char *in, std::size_t i, std::size_t n, char *out,
                          std::size_t &w, std::size_t end) {
    while (i + 1 < n && w + Most <= end) {
        const std::uint32_t step = work.table[work.afterWord][in[i] | unsigned(in[i + 1]) << 8];
        if (step == 0)
            break;
        out[w] = static_cast<char>(step);
        out[w + 1] = static_cast<char>(step >> 8);
        const unsigned length = (step >> LengthShift) & 3;
        w += length;
        i += length;
        if (work.title)
            work.afterWord = (step >> WordShift) & 1;
    }
    return i;
}

// Where pos falls: the piece holding it and the piece's first position.
std::string_view pieceAt(SplitText text, std::size_t pos, std::size_t &base) {
    const bool inFirst = pos < text.first.size();
    base = inFirst ? 0 : text.first.size();
    return inFirst ? text.first : text.second;
}
const unsigned char *bytesOf(std::string_view piece) { return reinterpret_cast<const unsigned char *>(piece.data()); }

// Maps text[pos, to) over out (to a boundary) while each character keeps
// its length; returns where one that does not stopped it, or to.
std::size_t mapRange(CaseWork &work, SplitText text, std::size_t pos, std::size_t to, unsigned char *out,
                     std::string &one) {
    std::size_t base = 0;
    while (pos < to) {
        const std::string_view piece = pieceAt(text, pos, base);
        const std::size_t end = std::min(piece.size(), to - base);
        pos = base + (work.title ? stepInPlace<true> : stepInPlace<false>)(work, bytesOf(piece), pos - base, end,
                                                                         out + base);
        if (pos >= to)
            break;
        const bool before = work.afterWord;
        std::size_t length;
        work.mapOne(text, pos, one, length);
        if (one.size() != length) {
            work.afterWord = before; // the rebuilding starts with this character
            return pos;
        }
        std::memcpy(out + pos, one.data(), length);
        pos += length;
    }
    return to;
}

// A long stretch of one piece goes as four stretches stepped side by side:
// each step waits on the byte that tells where its character ends, and the
// other three steps are taken meanwhile. Upper, lower and toggle case,
// which look at no character before.
constexpr int Lanes = 4;
constexpr std::size_t LaneLeast = 4096;

// Steps every lane while each has two bytes left and a step to take;
// positions are the piece's.
void stepLanes(const std::uint32_t *steps, const unsigned char *in, std::size_t (&at)[Lanes],
               const std::size_t (&end)[Lanes], unsigned char *out) {
    std::size_t a0 = at[0], a1 = at[1], a2 = at[2], a3 = at[3];
    while (a0 + 1 < end[0] && a1 + 1 < end[1] && a2 + 1 < end[2] && a3 + 1 < end[3]) {
        const unsigned f0 = in[a0], f1 = in[a1], f2 = in[a2], f3 = in[a3];
        const std::uint32_t s0 = steps[f0 | unsigned(in[a0 + 1]) << 8], s1 = steps[f1 | unsigned(in[a1 + 1]) << 8],
                            s2 = steps[f2 | unsigned(in[a2 + 1]) << 8], s3 = steps[f3 | unsigned(in[a3 + 1]) << 8];
        if ((s0 == 0) | (s1 == 0) | (s2 == 0) | (s3 == 0))
            break;
        out[a0] = static_cast<unsigned char>(s0), out[a0 + 1] = static_cast<unsigned char>(s0 >> 8);
        out[a1] = static_cast<unsigned char>(s1), out[a1 + 1] = static_cast<unsigned char>(s1 >> 8);
        out[a2] = static_cast<unsigned char>(s2), out[a2 + 1] = static_cast<unsigned char>(s2 >> 8);
        out[a3] = static_cast<unsigned char>(s3), out[a3 + 1] = static_cast<unsigned char>(s3 >> 8);
        a0 += 1 + (f0 >> 7), a1 += 1 + (f1 >> 7), a2 += 1 + (f2 >> 7), a3 += 1 + (f3 >> 7);
    }
    at[0] = a0, at[1] = a1, at[2] = a2, at[3] = a3;
}

// text[from, to), boundaries in one piece, in four lanes while they all
// have work, then what each left in turn; returns as mapRange does.
std::size_t mapInLanes(CaseWork &work, SplitText text, std::size_t from, std::size_t to, unsigned char *out,
                       std::string &one) {
    std::size_t base = 0;
    const std::string_view piece = pieceAt(text, from, base);
    std::size_t at[Lanes], end[Lanes];
    for (int k = 0; k < Lanes; ++k) {
        std::size_t start = from + (to - from) / Lanes * k;
        while (!isBoundary(text, start))
            ++start;
        at[k] = start - base;
        if (k > 0)
            end[k - 1] = at[k];
    }
    end[Lanes - 1] = to - base;
    bool open = true; // every lane has work and no character of another length
    while (open) {
        stepLanes(work.table[0], bytesOf(piece), at, end, out + base);
        // A lane stopped where no step is: a character through Qt's data
        // of its own length goes on, one of another length ends the lanes.
        for (int k = 0; k < Lanes && open; ++k) {
            if (at[k] + 1 >= end[k]) {
                open = false;
            } else if (work.table[0][bytesOf(piece)[at[k]] | unsigned(bytesOf(piece)[at[k] + 1]) << 8] == 0) {
                std::size_t length;
                work.mapOne(text, base + at[k], one, length);
                if (one.size() != length || at[k] + length > end[k]) {
                    open = false;
                } else {
                    std::memcpy(out + base + at[k], one.data(), length);
                    at[k] += length;
                }
            }
        }
    }
    for (int k = 0; k < Lanes; ++k)
        if (const std::size_t stop = mapRange(work, text, base + at[k], base + end[k], out, one); stop < base + end[k])
            return stop;
    return to;
}

// Maps the text over out (room for all of it) while each character keeps
// its length; returns the bytes done, all of them unless a character of
// another length stopped it.
std::size_t mapInPlace(CaseWork &work, SplitText text, unsigned char *out) {
    const std::size_t n = text.size(), split = text.first.size();
    std::string one;
    std::size_t pos = 0; // mapped up to here
    if (!work.title) {
        // Each piece's whole characters in lanes when they are many; what
        // lies between (a character across the gap) and the rest one way.
        for (const auto &[from, to] : {std::pair<std::size_t, std::size_t>{0, split}, {split, n}}) {
            std::size_t a = std::max(pos, from), b = to;
            while (a < b && !isBoundary(text, a))
                ++a;
            while (b > a && !isBoundary(text, b))
                --b;
            if (b - a < Lanes * LaneLeast)
                continue;
            if (const std::size_t stop = mapRange(work, text, pos, a, out, one); stop < a)
                return stop;
            if (const std::size_t stop = mapInLanes(work, text, a, b, out, one); stop < b)
                return stop;
            pos = b;
        }
    }
    return mapRange(work, text, pos, n, out, one);
}

// Appends the mapping of text[pos, end) to out.
void appendMappedFrom(CaseWork &work, SplitText text, std::size_t pos, std::string &out) {
    const std::size_t n = text.size();
    std::string one;
    while (pos < n) {
        // Room for what is left, a quarter more, and one character's most.
        const std::size_t end = out.size() + (n - pos) + (n - pos) / 4 + 2 * Most;
        resizeUnfilled(out, end, [&](char *data, std::size_t &w) {
            std::size_t base = 0;
            while (pos < n && w + Most <= end) {
                const std::string_view piece = pieceAt(text, pos, base);
                pos = base + stepAppending(work, bytesOf(piece), pos - base, piece.size(), data, w, end);
                if (pos == n || w + Most > end)
                    break;
                std::size_t length;
                work.mapOne(text, pos, one, length);
                std::memcpy(data + w, one.data(), one.size());
                w += one.size();
                pos += length;
            }
        });
    }
}

} // namespace

bool changeCaseInto(CaseKind kind, SplitText text, bool afterWordChar, std::string &out) {
    CaseWork work(kind, afterWordChar);
    std::size_t kept = 0;
    out.clear();
    // A word (the spelling check lowers each one it asks about) is filled
    // first: less work than leaving a long text's room unfilled.
    constexpr std::size_t Short = 256;
    if (text.size() <= Short) {
        out.resize(text.size());
        kept = mapInPlace(work, text, reinterpret_cast<unsigned char *>(out.data()));
        out.resize(kept);
    } else {
        resizeUnfilled(out, text.size(), [&](char *data, std::size_t &done) {
            kept = done = mapInPlace(work, text, reinterpret_cast<unsigned char *>(data));
        });
    }
    if (kept == text.size())
        return true;
    appendMappedFrom(work, text, kept, out);
    return false;
}

std::string changeCase(CaseKind kind, std::string_view selected, bool afterWordChar) {
    std::string out;
    changeCaseInto(kind, SplitText(selected), afterWordChar, out);
    return out;
}

} // namespace utf8
