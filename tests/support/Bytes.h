#pragma once
#include <string>

// Every byte value once, in order.
inline std::string allBytes() {
    std::string s;
    for (int b = 0; b < 256; ++b)
        s += static_cast<char>(b);
    return s;
}
