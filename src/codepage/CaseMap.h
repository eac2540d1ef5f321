#pragma once
// Upper and lower case of Windows-1251 bytes: Latin, Russian (with Yo) and the
// other Cyrillic pairs of the code page. The one table used by search,
// Change Case and Replace.

#include <string>
#include <string_view>

namespace casemap {

unsigned char toUpper(unsigned char b);
unsigned char toLower(unsigned char b);

// Word characters: digits, Latin letters and every byte from 128 up. Whole-word
// search and Title Case judge word boundaries by this one rule.
inline bool isWordChar(unsigned char b) {
    return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b >= 128;
}

std::string upper(std::string_view text);
std::string lower(std::string_view text);

} // namespace casemap
