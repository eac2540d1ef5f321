#pragma once
// Whether a text holds only ASCII bytes: the same in every page the editor
// reads, so a file of them takes the page chosen for new text.

#include <string_view>

// True when no byte has its high bit set. One pass, eight bytes at a time,
// that stops at the first such byte (early in any Russian text).
bool IsAsciiText(std::string_view bytes);
