#pragma once
// Finding and converting line breaks in Windows-1251 bytes. A line break is
// CR LF, LF or CR; a text "of one style" holds breaks of that style only.

#include "text/TextDocument.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The first CR or LF in [p, end), or end.
const char *findBreakByte(const char *p, const char *end);

// The style of the first line break; CR LF when there is none.
LineBreak detectLineBreak(std::string_view bytes);

// Appends base + (the position after each line break) to starts, if every
// break in bytes is of the style; returns false at the first break of
// another style (starts then holds an unfinished list).
bool scanLineStarts(std::string_view bytes, LineBreak style, int32_t base, std::vector<int32_t> &starts);

// True when bytes hold a CR or LF that is not a break of the style.
bool hasForeignBreaks(std::string_view bytes, LineBreak style);

// Bytes with every break (CR LF, LF, CR) rewritten to the style.
std::string convertLineBreaks(std::string_view bytes, LineBreak style);
