#pragma once
// The case maps of UTF-8 text that Utf8Case.cpp makes from Qt's character
// data and Utf8CaseText.cpp walks a text with: inside codepage/ alone.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace utf8::casemaps {

enum Map { Upper, Lower, Title, Toggle, MapCount };

// A mapping's result, as UTF-8 bytes.
struct Mapped {
    unsigned char length = 0;
    char bytes[15] = {};
    std::string_view view() const { return {bytes, length}; }
};

// The mappings of U+0000 to U+07FF (one and two bytes), made once.
constexpr char32_t TableEnd = 0x800;
const std::array<std::vector<Mapped>, MapCount> &tables();
// Which of U+0000 to U+07FF are word characters, for Title Case.
const std::vector<bool> &wordChars();
// Appends the mapping of any code point, or a stray byte as it is.
void appendMapped(std::string &out, Map map, char32_t cp);

} // namespace utf8::casemaps
