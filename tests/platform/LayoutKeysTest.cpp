#include "platform/LayoutKeys.h"

#include <gtest/gtest.h>

#include <QChar>

#include <set>

TEST(LayoutKeys, CyrillicLettersGiveTheLatinKeyOfTheirPhysicalKey) {
    const struct {
        int qtKey;
        std::uint32_t keysym;
        int latin;
    } cases[] = {
        // As Qt reports them on X11: the capital letter and its keysym.
        {0x0427, 0x6DE, Qt::Key_X},           // Ч, Alt+X is Exit
        {0x0410, 0x6C1, Qt::Key_F},           // А
        {0x0419, 0x6CA, Qt::Key_Q},           // Й
        {0x042F, 0x6D1, Qt::Key_Z},           // Я
        {0x0425, 0x6C8, Qt::Key_BracketLeft}, // Х
        {0x042E, 0x6C0, Qt::Key_Period},      // Ю
        {0x0401, 0x6A3, Qt::Key_QuoteLeft},   // Ё
        // A small letter, as another platform may report it.
        {0x044B, 0, Qt::Key_S}, // ы
        // Only the keysym to go by.
        {Qt::Key_unknown, 0x6FE, Qt::Key_X}, // capital Che
        {Qt::Key_unknown, 0x6D7, Qt::Key_D}, // small ve
        {Qt::Key_unknown, 0x6A6, Qt::Key_S}, // Ukrainian i
        // Ukrainian and Belarusian letters on Russian places.
        {0x0406, 0, Qt::Key_S},           // І
        {0x0407, 0, Qt::Key_BracketRight}, // Ї
        {0x0404, 0, Qt::Key_Apostrophe},   // Є
        {0x040E, 0, Qt::Key_O},            // Ў
        // Keys that are not Cyrillic letters stay as they are.
        {Qt::Key_X, 0x78, Qt::Key_X},
        {Qt::Key_Backspace, 0xFF08, Qt::Key_Backspace},
        {Qt::Key_F3, 0xFFC0, Qt::Key_F3},
        {0x0416, 0x6F6, Qt::Key_Semicolon}, // Ж
        {Qt::Key_unknown, 0x20AC, Qt::Key_unknown},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LatinShortcutKey(c.qtKey, c.keysym), c.latin) << std::hex << c.qtKey << " " << c.keysym;
}

TEST(LayoutKeys, EveryRussianLetterHasItsOwnKey) {
    // The 33 letters lie on 33 different keys.
    std::set<int> keys;
    for (char16_t c = u'А'; c <= u'Я'; ++c)
        keys.insert(LatinShortcutKey(c, 0));
    keys.insert(LatinShortcutKey(u'Ё', 0));
    EXPECT_EQ(keys.size(), 33u);
    for (int key : keys)
        EXPECT_LT(key, 0x80);
}
