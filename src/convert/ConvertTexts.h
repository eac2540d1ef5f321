#pragma once
// What the code-page messages say, in the user's language: the names of the
// code pages and how a garbled text came about.

#include "codepage/CodePage.h"
#include "codepage/GarbleRepair.h"
#include "lang/UiStrings.h"
#include "codepage/FileCodePage.h"

#include <QString>

// A code page's name as the user reads it: its name in the list of code
// pages, or the language file's where the list gives a key for it (the
// newer pages).
QString ShownPageName(const TUiStrings &strings, const TCodePageInfo &page);
QString ShownPageName(const TUiStrings &strings, CodePage page);

// A file code page's name as the user reads it: "KOI8-R", "UTF-8 with BOM".
QString FilePageName(const TUiStrings &strings, const TFileCodePage &page);

// sentence, then "3 of its characters have no place in Windows-1251. The
// first is at line 2, column 5." with the text of countKey after the count:
// UnfitCount, then UnfitPlace.
QString UnfitText(const TUiStrings &strings, const QString &sentence, const TUnfit &unfit, const char *countKey);
// sentence, then "3 of its characters have no place in Windows-1251."
QString UnfitCount(const TUiStrings &strings, const QString &sentence, const TUnfit &unfit, const char *countKey);
// "The first is at line 2, column 5."
QString UnfitPlace(const TUiStrings &strings, const TUnfit &unfit);

// "Text in Windows-1251 that was read as Windows-1252 and saved as UTF-8".
QString DescribeGarble(const TUiStrings &strings, const TGarbleStory &story);
// The same story in a sentence short enough for the code-page bar: whole
// for one wrong reading; for more, "Text in Windows-1251, garbled by several
// wrong readings." (the bar's tooltip then tells them).
QString ShortGarbleText(const TUiStrings &strings, const TGarbleStory &story);
