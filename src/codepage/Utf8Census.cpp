#include "codepage/Utf8Census.h"

#include "codepage/Utf8Sequence.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <future>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace {

// The walk takes 64 bytes at a time where it can: a run of ASCII in one
// test, and a run of well-formed sequences of two and three bytes (all of
// Cyrillic, the punctuation of prose) by comparing where continuation bytes
// stand with where the leads before them want them. Whatever else a window
// holds is walked byte by byte.
constexpr std::size_t Window = 64;

// Bit k stands for byte k of the window.
struct Masks {
    std::uint64_t high = 0;  // 0x80 and above
    std::uint64_t lead = 0;  // 0xC0 and above
    std::uint64_t lead2 = 0; // 0xC2 and above: a lead that can be well formed
    std::uint64_t lead3 = 0; // 0xE0 and above: a lead of three bytes or more
};

// The masks of the 64 bytes at p; false when they are all ASCII.
#if defined(__SSE2__) || defined(_M_X64)
bool windowMasks(const unsigned char *p, Masks &m) {
    __m128i v[4];
    for (int k = 0; k < 4; ++k)
        v[k] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * k));
    if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(v[0], v[1]), _mm_or_si128(v[2], v[3]))) == 0)
        return false;
    // Compared as signed bytes: above 0xBF (-65) are 0xC0 to 0xFF and ASCII,
    // which the high mask then takes out.
    const __m128i aboveBF = _mm_set1_epi8(static_cast<char>(0xBF));
    const __m128i aboveC1 = _mm_set1_epi8(static_cast<char>(0xC1));
    const __m128i aboveDF = _mm_set1_epi8(static_cast<char>(0xDF));
    const auto bits = [](__m128i x) { return std::uint64_t(static_cast<std::uint16_t>(_mm_movemask_epi8(x))); };
    for (int k = 0; k < 4; ++k) {
        const int shift = 16 * k;
        m.high |= bits(v[k]) << shift;
        m.lead |= bits(_mm_cmpgt_epi8(v[k], aboveBF)) << shift;
        m.lead2 |= bits(_mm_cmpgt_epi8(v[k], aboveC1)) << shift;
        m.lead3 |= bits(_mm_cmpgt_epi8(v[k], aboveDF)) << shift;
    }
    m.lead &= m.high;
    m.lead2 &= m.high;
    m.lead3 &= m.high;
    return true;
}
#else
bool windowMasks(const unsigned char *p, Masks &m) {
    unsigned char any = 0;
    for (std::size_t k = 0; k < Window; ++k)
        any |= p[k];
    if (any < 0x80)
        return false;
    for (std::size_t k = 0; k < Window; ++k) {
        const std::uint64_t bit = std::uint64_t(1) << k;
        m.high |= p[k] >= 0x80 ? bit : 0;
        m.lead |= p[k] >= 0xC0 ? bit : 0;
        m.lead2 |= p[k] >= 0xC2 ? bit : 0;
        m.lead3 |= p[k] >= 0xE0 ? bit : 0;
    }
    return true;
}
#endif

// The window at p when its bytes are ASCII and well-formed sequences of
// two and three bytes: counts them and returns how many bytes they take
// (all 64, or up to a sequence the window's end cuts). 0 when the window
// holds anything else.
std::size_t wellFormedWindow(const unsigned char *p, const Masks &m, TUtf8Census &census) {
    if (m.lead & ~m.lead2) // 0xC0 or 0xC1: an overlong form
        return 0;
    // Leads whose second byte has a narrower range (E0, ED), of four bytes
    // (F0 to F4), and no lead at all (F5 and up): left to the byte walk.
    for (std::uint64_t rest = m.lead3; rest != 0; rest &= rest - 1) {
        const unsigned char b = p[std::countr_zero(rest)];
        if (b == 0xE0 || b == 0xED || b >= 0xF0)
            return 0;
    }
    std::size_t take = Window;
    if ((m.lead3 >> 62) & 1)
        take = 62;
    else if (m.lead >> 63)
        take = 63;
    const std::uint64_t below = take == Window ? ~std::uint64_t(0) : (std::uint64_t(1) << take) - 1;
    const std::uint64_t leads = m.lead & below;
    // Each lead wants one continuation byte after it, one of three bytes a
    // second; a continuation byte is no lead. None may go unwanted, and
    // none of those wanted may be missing or past take.
    const std::uint64_t wanted = (leads << 1) | ((m.lead3 & below) << 2);
    const std::uint64_t continuation = m.high & ~m.lead;
    if (wanted != (continuation & below))
        return 0;
    census.multiByte += static_cast<std::size_t>(std::popcount(leads));
    return take;
}

// One character or stray byte at text[i]; returns where the next starts.
std::size_t stepAt(std::string_view text, std::size_t i, TUtf8Census &census) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = byte(i);
    if (b < 0x80)
        return i + 1;
    // A byte no sequence starts with, or a lead with no continuation byte
    // after it, is stray without decoding: most of text in a one-byte page.
    const bool stray = b < 0xC2 || b > 0xF4 || (i + 1 < text.size() && (byte(i + 1) & 0xC0) != 0x80);
    char32_t cp = 0;
    bool cut = false;
    if (const std::size_t length = stray ? 0 : utf8::sequenceAt(text, i, cp, cut)) {
        ++census.multiByte;
        return i + length;
    }
    if (census.invalid++ == 0)
        census.firstInvalid = i;
    return i + 1;
}

// Walks the characters and stray bytes of text that start in [from, stopAt)
// (the last may reach past stopAt, never past the text's end); from must be
// where the walk of the whole text takes a step. Returns where it stopped.
// total, when not 0: how many bytes the whole text has; the walk then
// stops (census.complete false) once they can be UTF-8 by no count the rest
// could bring, each character still to come of two bytes or more taking two
// of the bytes left, and stray bytes never going away.
bool hopeless(const TUtf8Census &census, std::size_t walked, std::size_t total) {
    return total > 0 && walked <= total && census.invalid * 4 > census.multiByte + (total - walked) / 2;
}

std::size_t walk(std::string_view text, std::size_t from, std::size_t stopAt, TUtf8Census &census,
                 std::size_t total = 0) {
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    std::size_t i = from;
    constexpr std::size_t Stretch = std::size_t(64) << 10; // between looks at whether to go on
    // At each multiple of Stretch, however the text is fed.
    std::size_t nextLook = total > 0 ? (i / Stretch + 1) * Stretch : std::size_t(-1);
    while (i < stopAt) {
        if (i >= nextLook) {
            if (hopeless(census, i, total)) {
                census.complete = false;
                return i;
            }
            nextLook = (i / Stretch + 1) * Stretch;
        }
        if (stopAt - i < Window) {
            i = stepAt(text, i, census);
            continue;
        }
        Masks m;
        if (!windowMasks(p + i, m)) {
            i += Window;
            continue;
        }
        if (const std::size_t taken = wellFormedWindow(p + i, m, census)) {
            i += taken;
            continue;
        }
        if ((m.high & ~m.lead) == 0) {
            // No continuation byte: every byte from 0x80 up is stray, but the
            // last, whose continuation may come in the next window. Text in a
            // one-byte page is such windows, 64 bytes a step.
            const std::uint64_t stray = m.high & ~(std::uint64_t(1) << (Window - 1));
            if (stray != 0) {
                if (census.invalid == 0)
                    census.firstInvalid = i + static_cast<std::size_t>(std::countr_zero(stray));
                census.invalid += static_cast<std::size_t>(std::popcount(stray));
            }
            i += Window - 1;
            continue;
        }
        for (const std::size_t end = i + Window; i < end;)
            i = stepAt(text, i, census);
    }
    return i;
}

void add(TUtf8Census &to, const TUtf8Census &piece) {
    to.multiByte += piece.multiByte;
    to.invalid += piece.invalid;
    to.firstInvalid = std::min(to.firstInvalid, piece.firstInvalid);
}

} // namespace

void Utf8CensusScan::advance(std::string_view text) {
    if (!census_.complete)
        return;
    // A sequence is four bytes at most: one that starts three bytes before
    // the end is whole or no sequence, whatever comes after.
    constexpr std::size_t Longest = 4;
    if (text.size() >= Longest && text.size() - (Longest - 1) > walked_)
        walked_ = walk(text, walked_, text.size() - (Longest - 1), census_, total_);
}

TUtf8Census Utf8CensusScan::finish(std::string_view text) {
    if (!census_.complete && text.size() != total_) {
        // More or fewer bytes than were promised: the count starts again.
        census_ = {};
        walked_ = 0;
    }
    if (census_.complete)
        walked_ = walk(text, walked_, text.size(), census_, text.size() == total_ ? total_ : 0);
    return census_;
}

TUtf8Census CensusOf(std::string_view bytes, std::size_t pieceBytes) {
    pieceBytes = std::max<std::size_t>(pieceBytes, 1);
    const std::size_t runs = std::min<std::size_t>(8, bytes.size() / pieceBytes);
    TUtf8Census census;
    if (runs < 2) {
        walk(bytes, 0, bytes.size(), census);
        return census;
    }
    // Each piece starts where the walk of the whole text takes a step: at a
    // byte that is no continuation byte, or after three of them, as no
    // sequence holds more.
    std::vector<std::size_t> starts{0};
    for (std::size_t k = 1; k < runs; ++k) {
        std::size_t at = bytes.size() / runs * k;
        for (int skipped = 0; skipped < 3 && at < bytes.size() && (static_cast<unsigned char>(bytes[at]) & 0xC0) == 0x80;
             ++skipped)
            ++at;
        starts.push_back(at);
    }
    starts.push_back(bytes.size());
    std::vector<std::future<TUtf8Census>> pieces;
    for (std::size_t k = 0; k + 1 < starts.size(); ++k)
        pieces.push_back(std::async(std::launch::async, [bytes, from = starts[k], to = starts[k + 1]] {
            TUtf8Census piece;
            walk(bytes, from, to, piece);
            return piece;
        }));
    for (auto &piece : pieces)
        add(census, piece.get());
    return census;
}
