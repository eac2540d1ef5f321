#include "settings/FontRecord.h"

#include "codepage/Cp1251.h"

void FontFromRecord(TFont &font, const TFontRecord &record) {
    font.Name = cp1251::decode(GetShortString(record.Name));
    font.Color = record.Color;
    font.Charset = record.Charset;
    // Sizes are kept as stored; TFont bounds only what it hands to Qt.
    font.Size = record.Size;
    font.Style = record.Style;
}

void FontToRecord(TFontRecord &record, const TFont &font) {
    SetShortString(record.Name, cp1251::encode(font.Name));
    record.Color = font.Color;
    record.Size = font.Size;
    record.Charset = font.Charset;
    record.Style = font.Style;
}
