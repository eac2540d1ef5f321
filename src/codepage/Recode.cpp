#include "codepage/Recode.h"

#include "codepage/Utf8Sequence.h"

#include <array>
#include <vector>

namespace {

// The characters of a one-byte page and the way back. Every character of
// these pages lies below U+2600.
constexpr char32_t kCharLimit = 0x2600;

struct OneBytePage {
    std::array<char32_t, 256> chars{};
    std::vector<short> bytes = std::vector<short>(kCharLimit, -1); // -1: no such character

    // The byte of c, -1 when the page lacks it.
    int byteOf(char32_t c) const { return c < kCharLimit ? bytes[c] : -1; }
};

// Each byte's character as the published table gives it: what another
// program made of the bytes when it read them in that page.
OneBytePage make(const char16_t *characters) {
    OneBytePage p;
    for (int b = 0; b < 256; ++b) {
        p.chars[b] = characters[b];
        if (p.chars[b] < kCharLimit)
            p.bytes[p.chars[b]] = static_cast<short>(b);
    }
    return p;
}

// The pages the list gives the characters of, each made once.
const OneBytePage *oneBytePage(CodePage page) {
    struct Made {
        CodePage page;
        OneBytePage chars;
    };
    static const std::vector<Made> pages = [] {
        std::vector<Made> made;
        for (const TCodePageInfo &row : CodePageList())
            if (row.characters)
                made.push_back({row.page, make(row.characters)});
        return made;
    }();
    for (const Made &made : pages)
        if (made.page == page)
            return &made.chars;
    return nullptr;
}

} // namespace

bool Recode(std::string_view text, CodePage from, CodePage to, std::string &out) {
    const OneBytePage *source = oneBytePage(from);
    const OneBytePage *target = oneBytePage(to);
    if ((!source && from != CodePage::Utf8) || !(target || (source && to == CodePage::Utf8)))
        return false;
    out.clear();
    out.reserve(text.size());
    if (source && target) {
        // One table for the whole pass: each byte's image, -1 where lost.
        std::array<short, 256> table;
        for (int b = 0; b < 256; ++b)
            table[b] = static_cast<short>(target->byteOf(source->chars[b]));
        for (const char ch : text) {
            const short image = table[static_cast<unsigned char>(ch)];
            if (image < 0)
                return false;
            out += static_cast<char>(image);
        }
        return true;
    }
    if (source) { // to UTF-8
        for (const char ch : text)
            utf8::appendBmp(out, source->chars[static_cast<unsigned char>(ch)]);
        return true;
    }
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = static_cast<unsigned char>(text[i]);
        bool cut = false;
        const std::size_t length = c < 0x80 ? 1 : utf8::sequenceAt(text, i, c, cut);
        if (length == 0)
            return false; // not UTF-8: nothing to read back
        i += length;
        const int image = target->byteOf(c);
        if (image < 0)
            return false;
        out += static_cast<char>(image);
    }
    return true;
}
