#pragma once
// The format-range step of printing: lay out as many characters of a range as
// fit into a rectangle, draw them, and tell where the next page must begin.

#include "printer/EdgeRect.h"

class QFont;
class QPaintDevice;
class QPainter;
class QString;

// Lays out text[start, end) from its top-left corner with the given font,
// wrapping at word boundaries (a word wider than the rectangle is broken
// anywhere), and draws the lines that fit completely on painter (when
// painter is null, it only measures). Start may lie in the middle of a line:
// that line is laid out from start as if it began there.
//
// Indexes of text are document positions: line breaks are the document's own
// characters, CR LF (two positions), CR or LF, and U+2029 is taken as a
// break of one position too. A line break needs no room of its own; an empty
// line takes the height of a line.
//
// rect is in device pixels of device, whose resolution scales the font.
// Returns the first position that did not fit, which is start when not even
// one line fits; end (after clamping to the text) when the whole range fit.
//
// Work is linear in the characters that fit plus a bounded look-ahead, so
// printing a long document page by page stays linear in its length.
int formatTextRange(QPainter *painter, const QPaintDevice *device, const QString &text,
                    const QFont &font, int start, int end, const EdgeRect &rect);
