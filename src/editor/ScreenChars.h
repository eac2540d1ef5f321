#pragma once
// The character the editor lays out for each byte: its Windows-1251
// character, except for the control bytes, which the screen would show with
// no width at all. Those are laid out as the letter of their caret form (the
// form feed 0x0C, ^L, as "L") and painted framed in a colour apart, so each
// takes a letter's width and the caret stops before and after it. Only the
// screen does this: printing, the clipboard and search see the bytes.

namespace screenchars {

// Control bytes: below 0x20 except tab, CR and LF, and 0x7F.
constexpr bool isControl(unsigned char b) { return (b < 0x20 && b != '\t' && b != '\r' && b != '\n') || b == 0x7F; }

// The character laid out for each of the 256 byte values.
const char16_t *table();

} // namespace screenchars
