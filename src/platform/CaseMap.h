#pragma once
// Upper and lower case of Windows-1251 bytes: Latin, Russian (with Yo) and the
// other Cyrillic pairs of the code page. The one table used by search,
// Change Case and Replace.

#include <string>
#include <string_view>

namespace casemap {

unsigned char toUpper(unsigned char b);
unsigned char toLower(unsigned char b);

std::string upper(std::string_view text);
std::string lower(std::string_view text);

} // namespace casemap
