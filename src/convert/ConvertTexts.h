#pragma once
// What the code-page messages say, in the user's language: the names of the
// code pages and how a garbled text came about.

#include "convert/CodePage.h"
#include "convert/GarbleRepair.h"
#include "lang/UiStrings.h"

#include <QString>

// A code page's name as the user reads it (the language file names the
// newer pages).
QString ShownPageName(const TUiStrings &strings, CodePage page);

// "Text in Windows-1251 that was read as Windows-1252 and saved as UTF-8".
QString DescribeGarble(const TUiStrings &strings, const TGarbleStory &story);
