#pragma once
// The transliteration scheme's spelling of each small Cyrillic letter
// (GOST 7.79-2000, system B: "zh" for ж, "shh" for щ), shared by the two
// directions; none for a character the scheme does not hold.

const char *SchemeSpelling(char16_t small);
