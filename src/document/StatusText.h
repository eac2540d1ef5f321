#pragma once
// Texts of the status bar panels.

#include "text/TextDocument.h"

#include <QString>
#include <cstdint>
#include <string>

// "1234567" -> "1 234 567": one blank between groups of three digits counted
// from the right. Empty in, empty out.
std::string GroupThousands(const std::string &digits);

// Panel 2: the text's size, e.g. "1 000 bytes", with the unit in the user's
// language where the program's translation has it (in the plural form the
// number asks for).
QString SizePanelText(std::int64_t length);

// Panel 0: zero-based line and column shown one-based, e.g. "3: 1".
std::string CaretPanelText(int line, int column);

// Panel 5: "CR LF", "LF" or "CR".
QString LineBreakName(LineBreak style);
