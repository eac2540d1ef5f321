#include "codepage/Recode.h"

#include "codepage/Cp1251.h"
#include "codepage/PublishedPages.h"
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
OneBytePage make(CodePage page) {
    OneBytePage p;
    for (int b = 0; b < 256; ++b) {
        switch (page) {
        case CodePage::Cp866: p.chars[b] = codepages::Cp866ToUnicodeTable[b]; break;
        case CodePage::Koi8r: p.chars[b] = codepages::Koi8rToUnicodeTable[b]; break;
        case CodePage::Windows1252: p.chars[b] = codepages::Cp1252ToUnicodeTable[b]; break;
        case CodePage::Latin1: p.chars[b] = codepages::Latin1ToUnicodeTable[b]; break;
        default: p.chars[b] = cp1251::toUnicode(static_cast<unsigned char>(b)); break;
        }
        p.bytes[p.chars[b]] = static_cast<short>(b);
    }
    return p;
}

const OneBytePage *oneBytePage(CodePage page) {
    static const OneBytePage win = make(CodePage::Windows1251), dos = make(CodePage::Cp866),
                             koi = make(CodePage::Koi8r), west = make(CodePage::Windows1252),
                             latin = make(CodePage::Latin1);
    switch (page) {
    case CodePage::Windows1251: return &win;
    case CodePage::Cp866: return &dos;
    case CodePage::Koi8r: return &koi;
    case CodePage::Windows1252: return &west;
    case CodePage::Latin1: return &latin;
    default: return nullptr;
    }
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
