#pragma once
// Unicode case of UTF-8 text, after Qt's character data: the full mappings
// (ß to SS, ﬁ to FI, İ to i̇), so a result may be longer or shorter than its
// source, and the simple case folding that case-blind search and comparison
// use (one code point for one, so a match covers whole characters). A byte
// that is part of no well-formed sequence passes unchanged.

#include "codepage/CaseTransform.h"
#include "codepage/TextEncoding.h"
#include "text/SplitText.h"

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

// The same for a text read in place in its two pieces (the editor's halves),
// written to out in one pass: while each character's new bytes have its
// length they take its place, byte for byte; from the first that has not
// (ß to SS) the rest is written after it, growing out as it goes. out is
// emptied first; its room is used as it stands, so storage made with room
// ahead takes the text without moving. Returns whether every character kept
// its length: the new text is then as long as the old one, with each line
// break where it stood.
bool changeCaseInto(CaseKind kind, SplitText text, bool afterWordChar, std::string &out);

// Whether two UTF-8 texts are equal character for character after folding.
bool equalFolded(std::string_view a, std::string_view b);

} // namespace utf8

// The case change of the selected bytes in the document's encoding; prev is
// whether the character before the selection is a word character.
std::string ChangeCase(TextEncoding encoding, CaseKind kind, std::string_view selected, bool afterWordChar);
