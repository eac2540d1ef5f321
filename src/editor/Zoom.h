#pragma once
// The editor's zoom: the text shown larger or smaller than its font, in
// steps, from 50% to 400%. Only the screen changes: the font, its stored
// size and printing stay as they are.

#include <QFont>

inline constexpr int MinZoom = 50;
inline constexpr int MaxZoom = 400;

// The next step up or down from percent (which need not be a step itself);
// at the ends, the end.
int ZoomIn(int percent);
int ZoomOut(int percent);
// percent brought within MinZoom and MaxZoom.
int BoundZoom(int percent);
// font at percent of its size (points or pixels, whichever it is given in).
QFont ZoomedFont(const QFont &font, int percent);
