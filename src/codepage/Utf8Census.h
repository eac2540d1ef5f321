#pragma once
// One walk over a file's bytes read as UTF-8 that answers every question the
// open asks of all of them: whether they are ASCII alone, whether they are
// UTF-8 with a character of two bytes or more, and how many bytes (and
// where the first) stand in no well-formed sequence. It can be fed as the
// bytes arrive, so the read's pass over them answers it.
//
// Bytes are walked as every reader of UTF-8 here walks them (Utf8Sequence.h):
// a well-formed sequence is taken whole, and any other byte is taken alone,
// so a sequence cut by the end of the bytes is that many bytes in none.

#include <cstddef>
#include <string_view>

struct TUtf8Census {
    static constexpr std::size_t None = static_cast<std::size_t>(-1);
    std::size_t multiByte = 0;         // well-formed characters of two to four bytes
    std::size_t invalid = 0;           // bytes of 0x80 and above in no well-formed sequence
    std::size_t firstInvalid = None;   // the offset of the first of them
    // False when the walk stopped short, the bytes being no UTF-8 by any
    // count the rest could bring: the counts are then of a part of them.
    bool complete = true;
    // No byte of 0x80 or above.
    bool ascii() const { return multiByte == 0 && invalid == 0; }
    // UTF-8 and nothing else, with a character of two bytes or more.
    bool utf8() const { return invalid == 0 && multiByte > 0; }
    bool operator==(const TUtf8Census &) const = default;
};

// The census of bytes fed as they are written, like LineScan: each advance()
// walks what was appended since the last one, but for the last few bytes,
// which a sequence may yet complete.
class Utf8CensusScan {
public:
    // total: how many bytes are to come, when known (0: not known). With it
    // the walk stops once stray bytes are more than a quarter of all the
    // sequences the bytes could hold: text in a one-byte page is told after
    // a part of it, as the open needs no more of such a file.
    explicit Utf8CensusScan(std::size_t total = 0) : total_(total) {}

    // text: everything written so far (what an earlier call saw unchanged).
    void advance(std::string_view text);
    // The census of the whole text, its end taken as the end.
    TUtf8Census finish(std::string_view text);

private:
    TUtf8Census census_;
    std::size_t walked_ = 0; // where the next character starts
    std::size_t total_ = 0;
};

// The census of bytes in one call. A large text is walked in pieces side by
// side, each of about pieceBytes (the default outside tests).
constexpr std::size_t CensusPieceBytes = std::size_t(4) << 20;
TUtf8Census CensusOf(std::string_view bytes, std::size_t pieceBytes = CensusPieceBytes);
