#pragma once
// Millimetres on paper to printer device pixels and back.
//
// Margins are kept in whole millimetres and turned into pixels only when they
// are used, with the pixels per inch of the printer at that moment. The
// arithmetic is 80-bit extended precision (long double on x86-64) and the
// result is rounded to the nearest integer with halves going to the even
// neighbour, so that e.g. 63.5 mm becomes 64 and 190.5 mm becomes 190.
//
// Results that do not fit an int are clamped to its range; a resolution of
// zero or less (no usable printer) gives 0.

int MmToDevX(int mm, int pixelsPerInchX);
int MmToDevY(int mm, int pixelsPerInchY);
int DevToMmX(int pixels, int pixelsPerInchX);
int DevToMmY(int pixels, int pixelsPerInchY);
