#include "codepage/FileCodePage.h"

#include "codepage/Cp1251.h"
#include "codepage/Utf8.h"
#include "codepage/Utf8Sequence.h"
#include "text/HugePages.h"

#include <QString>

#include <algorithm>
#include <memory>

namespace {

using Kind = TFileCodePage::Kind;

TFileCodePage makePage(const TCodePageInfo &row) {
    TFileCodePage page;
    static_cast<TCodePageInfo &>(page) = row;
    const short *byteFor = cp1251::byteTable();
    for (int b = 0; b < 256; ++b) {
        if (row.kind != Kind::SingleByte)
            page.toWin[b] = static_cast<short>(b);
        else if (row.fileByCharacters)
            page.toWin[b] = byteFor[row.characters[b]];
        else
            page.toWin[b] = (*row.toWinTable)[b];
    }
    // Keep the two directions each other's inverse: of two bytes with one
    // image, the second gets none.
    page.fromWin.fill(-1);
    for (int b = 0; b < 256; ++b) {
        const short w = page.toWin[b];
        if (w < 0)
            continue;
        if (page.fromWin[w] < 0)
            page.fromWin[w] = static_cast<short>(b);
        else
            page.toWin[b] = -1;
    }
    return page;
}

struct Table {
    std::vector<std::unique_ptr<TFileCodePage>> owned;
    std::vector<const TFileCodePage *> pages;
    Table() {
        for (const TCodePageInfo &row : CodePageList()) {
            if (row.key.empty())
                continue;
            owned.push_back(std::make_unique<TFileCodePage>(makePage(row)));
            pages.push_back(owned.back().get());
        }
    }
};

const Table &table() {
    static const Table t;
    return t;
}

const TFileCodePage *utf8Page(bool withMark) {
    for (const TFileCodePage *page : FileCodePages())
        if (page->kind == Kind::Utf8 && page->utf16 == Utf16Order::None && page->byteOrderMark == withMark)
            return page;
    return nullptr;
}

// Sizes out to size bytes. Fresh memory for a large file is taken in huge
// pages where the system has them: faulting it in 4 KB pages costs more
// than the conversion itself.
void sizeOutput(std::string &out, std::size_t size) {
    if (out.capacity() < size) {
        out = std::string();
        out.reserve(hugeFriendlySize(size + 1) - 1);
        adviseHugePages(out.data(), out.capacity());
    }
    out.resize(size);
}

// ---- where the first unfit character is --------------------------------------

// Follows lines through bytes fed one by one: CR LF, LF and CR each end one.
struct LinePlace {
    std::size_t line = 0;
    std::size_t lineStart = 0; // offset of the line's first byte
    std::size_t fed = 0;
    bool afterCr = false;

    void feed(unsigned char b) {
        ++fed;
        if (b == '\n' && afterCr) {
            afterCr = false;
            lineStart = fed;
            return;
        }
        afterCr = b == '\r';
        if (b == '\n' || b == '\r') {
            ++line;
            lineStart = fed;
        }
    }
    void feed(std::string_view bytes) {
        for (const char c : bytes)
            feed(static_cast<unsigned char>(c));
    }
};

// Characters of UTF-8 bytes: a well-formed sequence is one, any other byte
// one of its own.
std::size_t utf8Characters(std::string_view bytes) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < bytes.size(); ++count) {
        char32_t cp = 0;
        bool cut = false;
        const std::size_t length =
            static_cast<unsigned char>(bytes[i]) < 0x80 ? 0 : utf8::sequenceAt(bytes, i, cp, cut);
        i += std::max<std::size_t>(length, 1);
    }
    return count;
}

// Fills in the line and column of unfit.offset, in bytes read in the page.
void placeInFile(const TFileCodePage &page, std::string_view bytes, TUnfit &unfit) {
    LinePlace place;
    place.feed(bytes.substr(0, unfit.offset));
    unfit.line = place.line;
    std::size_t from = place.lineStart;
    if (page.kind == Kind::Utf8 && from == 0 && page.byteOrderMark && bytes.starts_with(utf8::ByteOrderMark))
        from = utf8::ByteOrderMark.size();
    const std::string_view lineHead = bytes.substr(from, unfit.offset - std::min(from, unfit.offset));
    unfit.column = page.kind == Kind::Utf8 ? utf8Characters(lineHead) : lineHead.size();
}

// The same for an offset into the text given in pieces (one byte, one
// character).
void placeInText(std::initializer_list<std::string_view> text, TextEncoding encoding, TUnfit &unfit) {
    LinePlace place;
    std::size_t left = unfit.offset;
    for (const std::string_view piece : text) {
        const std::size_t n = std::min(left, piece.size());
        place.feed(piece.substr(0, n));
        left -= n;
    }
    unfit.line = place.line;
    unfit.column = unfit.offset - place.lineStart;
    if (encoding == TextEncoding::Utf8) {
        std::string head;
        std::size_t base = 0;
        for (const std::string_view piece : text) {
            const std::size_t from = std::max(base, place.lineStart), to = std::min(base + piece.size(), unfit.offset);
            if (from < to)
                head.append(piece.substr(from - base, to - from));
            base += piece.size();
        }
        unfit.column = utf8Characters(head);
    }
}

// ---- one-byte pages -------------------------------------------------------------

TUnfit checkSingleByte(const TFileCodePage &page, std::string_view bytes, std::size_t from = 0) {
    TUnfit unfit;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        if (page.toWin[static_cast<unsigned char>(bytes[i])] >= 0)
            continue;
        if (unfit.count++ == 0)
            unfit.offset = i;
    }
    return unfit;
}

TUnfit decodeSingleByte(const TFileCodePage &page, std::string &bytes) {
    // Block by block, each checked and then decoded while it is in the
    // cache, without a branch a byte: memory sees one pass.
    std::array<unsigned char, 256> decode{}, unfit{};
    for (int b = 0; b < 256; ++b) {
        decode[b] = static_cast<unsigned char>(page.toWin[b] >= 0 ? page.toWin[b] : b);
        unfit[b] = page.toWin[b] < 0;
    }
    constexpr std::size_t Block = 16384;
    unsigned char *p = reinterpret_cast<unsigned char *>(bytes.data());
    const std::size_t n = bytes.size();
    for (std::size_t start = 0; start < n; start += Block) {
        const std::size_t end = std::min(n, start + Block);
        unsigned char any = 0;
        for (std::size_t i = start; i < end; ++i)
            any |= unfit[p[i]];
        if (any) {
            // Not lossless: put back what was decoded, then count.
            for (std::size_t j = 0; j < start; ++j)
                p[j] = static_cast<unsigned char>(page.fromWin[p[j]]);
            return checkSingleByte(page, bytes, start);
        }
        for (std::size_t i = start; i < end; ++i)
            p[i] = decode[p[i]];
    }
    return {};
}

// ---- UTF-8 -------------------------------------------------------------------------

// Where the text starts: after the byte-order mark the page expects. A page
// with the mark counts its absence as the first unfit character, so that
// what decodes always encodes back to the same bytes.
std::size_t utf8Start(const TFileCodePage &page, std::string_view bytes, TUnfit &unfit) {
    if (!page.byteOrderMark)
        return 0;
    if (bytes.starts_with(utf8::ByteOrderMark))
        return utf8::ByteOrderMark.size();
    unfit.count = 1;
    return 0;
}

// Calls onChar(i, length, byte) for each character of the bytes, byte being
// its Windows-1251 byte or -1 where it has none (not UTF-8 at all, or a
// character Windows-1251 lacks).
template <typename OnChar>
void walkUtf8(std::string_view bytes, std::size_t from, OnChar onChar);

// Calls onChar(offset, byte) for each character of UTF-8 text given in pieces
// (a sequence never straddles two: the editor's halves part at a character
// boundary, and a byte cut off by the join is taken as a byte of its own).
template <typename OnChar>
void walkUtf8Pieces(std::initializer_list<std::string_view> text, OnChar onChar) {
    std::size_t base = 0;
    for (const std::string_view piece : text) {
        walkUtf8(piece, 0, [&](std::size_t i, std::size_t, short w) { onChar(base + i, w); });
        base += piece.size();
    }
}

template <typename OnChar>
void walkUtf8(std::string_view bytes, std::size_t from, OnChar onChar) {
    const short *byteFor = cp1251::byteTable();
    for (std::size_t i = from; i < bytes.size();) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            onChar(i, 1, short(b));
            ++i;
            continue;
        }
        char32_t cp = 0;
        bool cut = false;
        const std::size_t length = utf8::sequenceAt(bytes, i, cp, cut);
        if (length == 0) {
            onChar(i, 1, short(-1));
            ++i;
            continue;
        }
        onChar(i, length, cp <= 0xFFFF ? byteFor[cp] : short(-1));
        i += length;
    }
}

// ---- UTF-16 ------------------------------------------------------------------------

std::string_view utf16Mark(const TFileCodePage &page) {
    return page.utf16 == Utf16Order::LittleEndian ? std::string_view("\xFF\xFE") : std::string_view("\xFE\xFF");
}

char16_t unitAt(const TFileCodePage &page, std::string_view bytes, std::size_t i) {
    const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    return page.utf16 == Utf16Order::LittleEndian ? char16_t(a | (b << 8)) : char16_t((a << 8) | b);
}

// The file must be its mark and whole, well-paired units: then it decodes to
// UTF-8 and encodes back to the same bytes.
TUnfit checkUtf16(const TFileCodePage &page, std::string_view bytes) {
    TUnfit unfit;
    if (!bytes.starts_with(utf16Mark(page))) {
        unfit.count = 1;
        return unfit;
    }
    for (std::size_t i = 2; i < bytes.size(); i += 2) {
        if (i + 1 >= bytes.size()) {
            unfit.count = 1, unfit.offset = i;
            break;
        }
        const char16_t u = unitAt(page, bytes, i);
        if (QChar::isHighSurrogate(u) && i + 3 < bytes.size() && QChar::isLowSurrogate(unitAt(page, bytes, i + 2))) {
            i += 2;
            continue;
        }
        if (QChar::isSurrogate(u) && unfit.count++ == 0)
            unfit.offset = i;
    }
    return unfit;
}

void decodeUtf16(const TFileCodePage &page, std::string &bytes) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        units.push_back(unitAt(page, bytes, i));
    const QByteArray utf8 = QString::fromUtf16(units.data(), qsizetype(units.size())).toUtf8();
    bytes.assign(utf8.constData(), size_t(utf8.size()));
}

void putUnits(const TFileCodePage &page, std::u16string_view units, std::string &out) {
    sizeOutput(out, 2 + 2 * units.size());
    std::size_t w = 0;
    const std::string_view mark = utf16Mark(page);
    out[w++] = mark[0];
    out[w++] = mark[1];
    for (const char16_t u : units) {
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out[w++] = page.utf16 == Utf16Order::LittleEndian ? lo : hi;
        out[w++] = page.utf16 == Utf16Order::LittleEndian ? hi : lo;
    }
}

// ---- UTF-8 -------------------------------------------------------------------------

// A UTF-8 file becomes a UTF-8 document as its bytes stand: every byte,
// valid or not, is kept, and the page fits any file that is mostly UTF-8.
// Bytes in no valid sequence are unfit only when they are more than a
// quarter of the characters of two bytes or more: such a file is in some
// other page. The mark must be as the page says. census: of all the bytes,
// the mark's included.
TUnfit checkUtf8(const TFileCodePage &page, std::string_view bytes, const TUtf8Census *census) {
    if (page.utf16 != Utf16Order::None)
        return checkUtf16(page, bytes);
    TUnfit unfit;
    const std::size_t from = utf8Start(page, bytes, unfit);
    if (!page.byteOrderMark && bytes.starts_with(utf8::ByteOrderMark))
        unfit.count = 1; // the mark would be read as text and written back
    if (unfit)
        return unfit;
    TUtf8Census found = census && census->complete ? *census : CensusOf(bytes);
    if (from > 0) // the mark is a well-formed sequence of its own, not the text's
        --found.multiByte;
    if (found.invalid * 4 > found.multiByte) {
        unfit.count = found.invalid;
        unfit.offset = found.firstInvalid;
    }
    return unfit;
}

void decodeUtf8(const TFileCodePage &page, std::string &bytes) {
    if (page.utf16 != Utf16Order::None)
        return decodeUtf16(page, bytes);
    if (page.byteOrderMark)
        bytes.erase(0, utf8::ByteOrderMark.size());
}

void encodeUtf8(const TFileCodePage &page, std::initializer_list<std::string_view> text, std::string &out) {
    if (page.utf16 != Utf16Order::None) {
        const char16_t *unicode = cp1251::unicodeTable();
        std::u16string units;
        for (const std::string_view piece : text)
            for (const char c : piece)
                units.push_back(unicode[static_cast<unsigned char>(c)]);
        putUnits(page, units, out);
        return;
    }
    // The length of each character's bytes, then the bytes: the result is
    // sized once.
    const char16_t *unicode = cp1251::unicodeTable();
    std::array<unsigned char, 256> length{};
    for (int b = 0; b < 256; ++b)
        length[b] = static_cast<unsigned char>(unicode[b] < 0x80 ? 1 : unicode[b] < 0x800 ? 2 : 3);
    std::size_t size = page.byteOrderMark ? utf8::ByteOrderMark.size() : 0;
    for (const std::string_view piece : text)
        for (const char c : piece)
            size += length[static_cast<unsigned char>(c)];
    sizeOutput(out, size);
    char *w = out.data();
    if (page.byteOrderMark)
        w = std::copy(utf8::ByteOrderMark.begin(), utf8::ByteOrderMark.end(), w);
    for (const std::string_view piece : text)
        for (const char c : piece)
            w += utf8::putBmp(w, unicode[static_cast<unsigned char>(c)]);
}

// UTF-8 text into a file: in UTF-8 its bytes as they are (the mark in front
// where the page has one); in a one-byte page each character's byte, where
// the page has one for it.
TUnfit encodeFromUtf8(const TFileCodePage &page, std::initializer_list<std::string_view> text, std::string &out) {
    if (page.utf16 != Utf16Order::None) {
        // Every byte must be part of a character: UTF-16 has no place for others.
        std::u16string units;
        TUnfit unfit;
        std::size_t base = 0;
        for (const std::string_view piece : text) {
            for (std::size_t i = 0; i < piece.size();) {
                const auto b = static_cast<unsigned char>(piece[i]);
                char32_t cp = b;
                std::size_t length = 1;
                if (b >= 0x80) {
                    bool cut = false;
                    length = utf8::sequenceAt(piece, i, cp, cut);
                    if (length == 0) {
                        if (unfit.count++ == 0)
                            unfit.offset = base + i;
                        ++i;
                        continue;
                    }
                }
                if (cp >= 0x10000) {
                    units.push_back(QChar::highSurrogate(cp));
                    units.push_back(QChar::lowSurrogate(cp));
                } else {
                    units.push_back(char16_t(cp));
                }
                i += length;
            }
            base += piece.size();
        }
        if (unfit) {
            out.clear();
            placeInText(text, TextEncoding::Utf8, unfit);
            return unfit;
        }
        putUnits(page, units, out);
        return {};
    }
    std::size_t size = page.kind == Kind::Utf8 && page.byteOrderMark ? utf8::ByteOrderMark.size() : 0;
    for (const std::string_view piece : text)
        size += piece.size();
    if (page.kind == Kind::Utf8) {
        sizeOutput(out, size);
        char *w = out.data();
        if (page.byteOrderMark)
            w = std::copy(utf8::ByteOrderMark.begin(), utf8::ByteOrderMark.end(), w);
        for (const std::string_view piece : text)
            w = std::copy(piece.begin(), piece.end(), w);
        return {};
    }
    sizeOutput(out, size); // at most one byte a byte
    std::size_t written = 0;
    TUnfit unfit;
    walkUtf8Pieces(text, [&](std::size_t at, short w) {
        const short b = w < 0 ? short(-1) : page.fromWin[w];
        if (b < 0 && unfit.count++ == 0)
            unfit.offset = at;
        out[written++] = static_cast<char>(b);
    });
    if (unfit) {
        out.clear();
        placeInText(text, TextEncoding::Utf8, unfit);
        return unfit;
    }
    out.resize(written);
    return {};
}

} // namespace

const std::vector<const TFileCodePage *> &FileCodePages() { return table().pages; }

const TFileCodePage &Windows1251Page() { return *FileCodePages().front(); }

const TFileCodePage *FindFileCodePage(std::string_view key) {
    for (const TFileCodePage *page : FileCodePages())
        if (page->key == key)
            return page;
    return nullptr;
}

const TFileCodePage &PageAsFound(const TFileCodePage &page, std::string_view bytes) {
    if (page.kind != Kind::Utf8 || page.utf16 != Utf16Order::None)
        return page;
    const TFileCodePage *found = utf8Page(bytes.starts_with(utf8::ByteOrderMark));
    return found ? *found : page;
}

TUnfit CheckLossless(const TFileCodePage &page, std::string_view bytes, const TUtf8Census *census) {
    TUnfit unfit;
    switch (page.kind) {
    case Kind::Windows1251: return unfit;
    case Kind::SingleByte: unfit = checkSingleByte(page, bytes); break;
    case Kind::Utf8: unfit = checkUtf8(page, bytes, census); break;
    }
    if (unfit)
        placeInFile(page, bytes, unfit);
    return unfit;
}

TUnfit DecodeInPlace(const TFileCodePage &page, std::string &bytes, const TUtf8Census *census) {
    TUnfit unfit;
    switch (page.kind) {
    case Kind::Windows1251: return unfit;
    case Kind::SingleByte: unfit = decodeSingleByte(page, bytes); break;
    case Kind::Utf8:
        unfit = checkUtf8(page, bytes, census);
        if (!unfit)
            decodeUtf8(page, bytes);
        break;
    }
    if (unfit)
        placeInFile(page, bytes, unfit);
    return unfit;
}

bool DecodesAsItStands(const TFileCodePage &page) {
    return page.kind == Kind::Windows1251 || (page.kind == Kind::Utf8 && !page.byteOrderMark);
}

TextEncoding EncodingOf(const TFileCodePage &page) {
    return page.kind == Kind::Utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1251;
}

TUnfit FindUnfit(const TFileCodePage &page, TextEncoding encoding, std::initializer_list<std::string_view> text) {
    TUnfit unfit;
    if (page.kind == Kind::Utf8) // UTF-8 holds every character of either text
        return unfit;
    if (encoding == TextEncoding::Utf8) {
        walkUtf8Pieces(text, [&](std::size_t at, short w) {
            if ((w < 0 || page.fromWin[w] < 0) && unfit.count++ == 0)
                unfit.offset = at;
        });
        if (unfit)
            placeInText(text, encoding, unfit);
        return unfit;
    }
    if (page.kind != Kind::SingleByte) // Windows-1251 holds every character of its own text
        return unfit;
    std::size_t base = 0;
    for (const std::string_view piece : text) {
        for (std::size_t i = 0; i < piece.size(); ++i)
            if (page.fromWin[static_cast<unsigned char>(piece[i])] < 0 && unfit.count++ == 0)
                unfit.offset = base + i;
        base += piece.size();
    }
    if (unfit)
        placeInText(text, encoding, unfit);
    return unfit;
}

TUnfit Encode(const TFileCodePage &page, TextEncoding encoding, std::initializer_list<std::string_view> text,
              std::string &out) {
    out.clear();
    if (encoding == TextEncoding::Utf8)
        return encodeFromUtf8(page, text, out);
    switch (page.kind) {
    case Kind::Windows1251:
        for (const std::string_view piece : text)
            out.append(piece);
        return {};
    case Kind::Utf8: encodeUtf8(page, text, out); return {};
    case Kind::SingleByte: break;
    }
    std::size_t size = 0;
    for (const std::string_view piece : text)
        size += piece.size();
    sizeOutput(out, size);
    unsigned char *w = reinterpret_cast<unsigned char *>(out.data());
    TUnfit unfit;
    std::size_t at = 0;
    for (const std::string_view piece : text) {
        for (const char c : piece) {
            const short b = page.fromWin[static_cast<unsigned char>(c)];
            if (b < 0 && unfit.count++ == 0)
                unfit.offset = at;
            w[at++] = static_cast<unsigned char>(b);
        }
    }
    if (unfit) {
        out.clear();
        placeInText(text, encoding, unfit);
    }
    return unfit;
}
