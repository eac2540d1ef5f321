#include "platform/LayoutKeys.h"

#include <QChar>

namespace {

struct KeyPair {
    char16_t cyrillic; // the capital letter, as Qt reports the key
    int latin;
};

// The Russian layout over the US one, then the letters Ukrainian and
// Belarusian put in place of Russian ones.
constexpr KeyPair kPairs[] = {
    {u'Й', Qt::Key_Q}, {u'Ц', Qt::Key_W}, {u'У', Qt::Key_E}, {u'К', Qt::Key_R}, {u'Е', Qt::Key_T},
    {u'Н', Qt::Key_Y}, {u'Г', Qt::Key_U}, {u'Ш', Qt::Key_I}, {u'Щ', Qt::Key_O}, {u'З', Qt::Key_P},
    {u'Х', Qt::Key_BracketLeft}, {u'Ъ', Qt::Key_BracketRight},
    {u'Ф', Qt::Key_A}, {u'Ы', Qt::Key_S}, {u'В', Qt::Key_D}, {u'А', Qt::Key_F}, {u'П', Qt::Key_G},
    {u'Р', Qt::Key_H}, {u'О', Qt::Key_J}, {u'Л', Qt::Key_K}, {u'Д', Qt::Key_L}, {u'Ж', Qt::Key_Semicolon},
    {u'Э', Qt::Key_Apostrophe},
    {u'Я', Qt::Key_Z}, {u'Ч', Qt::Key_X}, {u'С', Qt::Key_C}, {u'М', Qt::Key_V}, {u'И', Qt::Key_B},
    {u'Т', Qt::Key_N}, {u'Ь', Qt::Key_M}, {u'Б', Qt::Key_Comma}, {u'Ю', Qt::Key_Period},
    {u'Ё', Qt::Key_QuoteLeft},
    {u'І', Qt::Key_S}, {u'Ї', Qt::Key_BracketRight}, {u'Є', Qt::Key_Apostrophe}, {u'Ў', Qt::Key_O},
};

// X11 keysyms of the Cyrillic letters: 0x6C0-0x6DF small, 0x6E0-0x6FF
// capital, in KOI8-R order; the other letters sit in 0x6A0-0x6BF.
constexpr char16_t kKeysymCapitals[32] = {
    u'Ю', u'А', u'Б', u'Ц', u'Д', u'Е', u'Ф', u'Г', u'Х', u'И', u'Й', u'К', u'Л', u'М', u'Н', u'О',
    u'П', u'Я', u'Р', u'С', u'Т', u'У', u'Ж', u'В', u'Ь', u'Ы', u'З', u'Ш', u'Э', u'Щ', u'Ч', u'Ъ',
};

char16_t capitalOfKeysym(std::uint32_t keysym) {
    if (keysym >= 0x6C0 && keysym <= 0x6FF)
        return kKeysymCapitals[keysym & 0x1F];
    switch (keysym) {
    case 0x6A3: case 0x6B3: return u'Ё';
    case 0x6A4: case 0x6B4: return u'Є';
    case 0x6A6: case 0x6B6: return u'І';
    case 0x6A7: case 0x6B7: return u'Ї';
    case 0x6AE: case 0x6BE: return u'Ў';
    default: return 0;
    }
}

int latinOf(char16_t capital) {
    for (const KeyPair &pair : kPairs)
        if (pair.cyrillic == capital)
            return pair.latin;
    return 0;
}

} // namespace

int LatinShortcutKey(int qtKey, std::uint32_t nativeVirtualKey) {
    if (qtKey >= 0x400 && qtKey <= 0x4FF)
        if (const int latin = latinOf(QChar(static_cast<char16_t>(qtKey)).toUpper().unicode()))
            return latin;
    if (qtKey == Qt::Key_unknown || qtKey == 0 || (qtKey >= 0x400 && qtKey <= 0x4FF))
        if (const int latin = latinOf(capitalOfKeysym(nativeVirtualKey)))
            return latin;
    return qtKey;
}
