#pragma once
// A font object as the settings store it: face name, colour (0x00BBGGRR or a
// system colour 0x80000000 + index), size in points, style bits and the
// charset byte, which is kept and written back unchanged.

#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>

class TFont {
public:
    enum StyleBits : uint8_t { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };
    static constexpr int32_t clWindowText = static_cast<int32_t>(0x80000008u);

    QString Name = QStringLiteral("MS Sans Serif");
    int32_t Color = clWindowText;
    int32_t Size = 8;
    uint8_t Style = 0;
    uint8_t Charset = 1;

    // The Qt font to display with; a missing face falls back through Qt's
    // font matcher (fixedPitch hints a monospaced fallback). Sizes are
    // brought into a range that Qt can render.
    QFont toQFont(bool fixedPitch = false) const;
    // Takes face, size and style from a Qt font (the dialog's answer); colour
    // and charset stay as they are.
    void assignFrom(const QFont &font);
    QColor color() const;

    static QColor colorFromValue(int32_t value);
    // A colour as 0x00BBGGRR.
    static int32_t valueFromColor(const QColor &color);

    bool operator==(const TFont &) const = default;
};
