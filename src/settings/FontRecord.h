#pragma once
// A display font as the settings record stores it.

#include "platform/Font.h"
#include "settings/SettingsRecord.h"

// Face names are Windows-1251 bytes in the file, as the fonts of the systems
// the settings come from are named; a name the code page cannot hold is
// stored with "?" in place of the missing characters, and the font matcher
// then falls back as for any missing face.
void FontFromRecord(TFont &font, const TFontRecord &record);
void FontToRecord(TFontRecord &record, const TFont &font);
