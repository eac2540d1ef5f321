#pragma once
// The go-to arithmetic: where a line and column typed by the user put the
// caret. Lines and columns count from 1; positions from 0.

constexpr int GoToMinValue = 1;
constexpr int GoToMaxValue = 1999999999;

// A typed line or column brought into GoToMinValue..GoToMaxValue.
int ClampGoToValue(long long value);

// The caret position for column `column` (clamped as above) of a line that
// starts at `lineStart` and holds `lineLength` characters, its line break not
// counted. Columns 1..lineLength address the line's characters; any larger
// column puts the caret at the end of the line, never into the next one.
// `lineStart` is -1 for a line past the last one: the caret then goes to the
// end of the document, `documentLength`. The caller passes the line's full
// length, not a copy cut short.
int GoToPosition(int lineStart, int lineLength, int column, int documentLength);
