#pragma once
// The code page of a document's file. A file in a one-byte page becomes a
// Windows-1251 document: opening decodes the file's bytes from its page and
// saving encodes the text back into it, and such a page is used for a file
// only when it is lossless for it (decoding the bytes and encoding the
// result gives the file's bytes exactly). A file in UTF-8 becomes a UTF-8
// document of its own bytes, every one kept (a byte in no valid sequence
// too); only its byte-order mark is taken off at open and put back at save.
// Nothing is ever replaced by "?" on the way: what does not fit is counted
// and located instead.
//
// The pages are the rows of the list of code pages (CodePage.h) that have a
// key; a one-byte page gets from its row the Windows-1251 byte of each of
// its bytes.

#include "codepage/CodePage.h"
#include "codepage/TextEncoding.h"
#include "codepage/Utf8Census.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// A page's row in the list (key, name, kind, ...), with the tables a file
// in it is read and written by.
struct TFileCodePage : TCodePageInfo {
    using Kind = FilePageKind;

    // One-byte pages: the Windows-1251 byte of each file byte and the file
    // byte of each Windows-1251 byte, -1 where the other page lacks the
    // character. Each is the other's inverse, so every byte that decodes
    // encodes back to itself.
    std::array<short, 256> toWin{};
    std::array<short, 256> fromWin{};
};

// The pages, in the order of the list, which is the order menus offer them.
const std::vector<const TFileCodePage *> &FileCodePages();
const TFileCodePage &Windows1251Page();
// The page with this key; null for a key no page has.
const TFileCodePage *FindFileCodePage(std::string_view key);

// The UTF-8 pages follow the bytes: a file read as UTF-8 keeps its byte-order
// mark, or its lack of one. Other pages are returned as given.
const TFileCodePage &PageAsFound(const TFileCodePage &page, std::string_view bytes);

// The encoding of the document a file in the page becomes.
TextEncoding EncodingOf(const TFileCodePage &page);

// Characters that do not survive a conversion: how many, and the first one's
// place (0-based byte offset into the input; 0-based line and column, lines
// ended by CR LF, LF or CR, columns counted in characters).
struct TUnfit {
    std::size_t count = 0;
    std::size_t offset = 0;
    std::size_t line = 0;
    std::size_t column = 0;
    explicit operator bool() const { return count > 0; }
};

// What of the file's bytes has no place in the document when read in the
// page: nothing exactly when the page is lossless for them. One pass for a
// one-byte page; for UTF-8 a byte-order mark other than the page's, or
// bytes in no valid sequence beyond a few among its characters, which the
// bytes' census says (given when it was taken, as the read takes it, and
// otherwise taken here in a pass of its own).
TUnfit CheckLossless(const TFileCodePage &page, std::string_view bytes, const TUtf8Census *census = nullptr);

// Turns the file's bytes into the text (in EncodingOf(page)), in place.
// Returns what does not fit; then the bytes are left exactly as they were.
// A one-byte page takes one pass; UTF-8 the census's (a mark is moved off).
TUnfit DecodeInPlace(const TFileCodePage &page, std::string &bytes, const TUtf8Census *census = nullptr);

// Whether DecodeInPlace leaves the bytes of a file it fits as they are:
// Windows-1251, and UTF-8 without a mark.
bool DecodesAsItStands(const TFileCodePage &page);

// What of the text (given in pieces, as the editor's buffer holds it, in
// the encoding) the page cannot hold: in UTF-8 text, a character the page
// lacks or a byte in no valid sequence. One pass.
TUnfit FindUnfit(const TFileCodePage &page, TextEncoding encoding, std::initializer_list<std::string_view> text);
inline TUnfit FindUnfit(const TFileCodePage &page, std::initializer_list<std::string_view> text) {
    return FindUnfit(page, TextEncoding::Windows1251, text);
}

// The file's bytes for the text, in one pass: out holds them when nothing
// is unfit, and is left empty otherwise.
TUnfit Encode(const TFileCodePage &page, TextEncoding encoding, std::initializer_list<std::string_view> text,
              std::string &out);
inline TUnfit Encode(const TFileCodePage &page, std::initializer_list<std::string_view> text, std::string &out) {
    return Encode(page, TextEncoding::Windows1251, text, out);
}
