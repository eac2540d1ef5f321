#pragma once
// The text colour in the font dialog: Qt's dialog has face, style, size and
// effects but no colour, so a "Colour..." button is put beside its OK and
// Cancel. It shows the colour as a swatch, opens the colour dialog, and the
// dialog's sample text takes the colour chosen.

#include <QColor>

class QFontDialog;
class QPushButton;

// Adds the button to dialog; colour is the one to start from, and holds the
// one chosen as long as the dialog lives. Returns the button.
QPushButton *AddColourChoice(QFontDialog &dialog, QColor &colour);
