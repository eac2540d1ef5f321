/*
 * Builds the table of screen characters on the first call and returns the same static array from
 * then on.
 */
#include "editor/ScreenChars.h"

#include "codepage/Cp1251.h"

#include <array>

namespace screenchars {

const char16_t *table() {
    static const std::array<char16_t, 256> chars = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const auto byte = static_cast<unsigned char>(b);
            // ^@ for NUL, ^A..^Z, ^[ for ESC ... ^_, and ^? for DEL.
            t[b] = !isControl(byte) ? cp1251::toUnicode(byte) : byte == 0x7F ? u'?' : char16_t(0x40 + b);
        }
        return t;
    }();
    return chars.data();
}

} // namespace screenchars
