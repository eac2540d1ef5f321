#include "codepage/AsciiText.h"

#include <cstdint>
#include <cstring>

bool IsAsciiText(std::string_view bytes) {
    constexpr uint64_t high = 0x8080808080808080ull;
    const char *p = bytes.data();
    size_t left = bytes.size();
    // Four words a round, or-ed before the test: the loop is bound by memory.
    while (left >= 32) {
        uint64_t w[4];
        std::memcpy(w, p, sizeof w);
        if ((w[0] | w[1] | w[2] | w[3]) & high)
            return false;
        p += 32;
        left -= 32;
    }
    for (; left > 0; ++p, --left)
        if (static_cast<unsigned char>(*p) & 0x80)
            return false;
    return true;
}
