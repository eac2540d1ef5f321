#pragma once
// Unicode case of UTF-8 text, after Qt's character data: the full mappings
// (ß to SS, ﬁ to FI, İ to i̇), so a result may be longer or shorter than its
// source, and the simple case folding that case-blind search and comparison
// use (one code point for one, so a match covers whole characters). A byte
// that is part of no well-formed sequence passes unchanged.

#include "codepage/CaseTransform.h"
#include "codepage/TextEncoding.h"

#include <string>
#include <string_view>

namespace utf8 {

// Simple case folding of a code point (a stray byte folds to itself).
char32_t fold(char32_t cp);
// The foldings of U+0000 to U+07FF, for loops that fold most text with a load.
constexpr char32_t FoldTableSize = 0x800;
const char32_t *foldTable();

// The four case changes of the selected UTF-8 bytes; afterWordChar tells
// whether the character before the selection is a word character (Title
// Case alone looks at it).
std::string changeCase(CaseKind kind, std::string_view selected, bool afterWordChar);

// Whether two UTF-8 texts are equal character for character after folding.
bool equalFolded(std::string_view a, std::string_view b);

} // namespace utf8

// The case change of the selected bytes in the document's encoding; prev is
// whether the character before the selection is a word character.
std::string ChangeCase(TextEncoding encoding, CaseKind kind, std::string_view selected, bool afterWordChar);
