#include "platform/Font.h"

#include <QApplication>
#include <QPalette>
#include <algorithm>

namespace {

// Point sizes outside this range are either invisible or make the text
// layout allocate absurd amounts; a stored value is kept, only its display
// is bounded.
constexpr int kMinPointSize = 1;
constexpr int kMaxPointSize = 1000;

} // namespace

QFont TFont::toQFont(bool fixedPitch) const {
    QFont font(Name);
    font.setPointSize(std::clamp<int32_t>(Size, kMinPointSize, kMaxPointSize));
    font.setBold(Style & Bold);
    font.setItalic(Style & Italic);
    font.setUnderline(Style & Underline);
    font.setStrikeOut(Style & StrikeOut);
    if (fixedPitch) {
        font.setFixedPitch(true);
        font.setStyleHint(QFont::TypeWriter);
    }
    return font;
}

void TFont::assignFrom(const QFont &font) {
    Name = font.family();
    if (font.pointSize() > 0)
        Size = font.pointSize();
    Style = static_cast<uint8_t>((font.bold() ? Bold : 0) | (font.italic() ? Italic : 0) |
                                 (font.underline() ? Underline : 0) | (font.strikeOut() ? StrikeOut : 0));
}

QColor TFont::color() const { return colorFromValue(Color); }

int32_t TFont::valueFromColor(const QColor &color) {
    const QColor rgb = color.toRgb();
    return static_cast<int32_t>(uint32_t(rgb.red()) | uint32_t(rgb.green()) << 8 | uint32_t(rgb.blue()) << 16);
}

QColor TFont::colorFromValue(int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    if (v & 0x80000000u) {
        // System colours map to the palette roles that play the same part.
        const QPalette p = QApplication::palette();
        switch (v & 0xFF) {
        case 5: return p.color(QPalette::Base);              // window
        case 13: return p.color(QPalette::Highlight);        // highlight
        case 14: return p.color(QPalette::HighlightedText);  // highlight text
        case 15: return p.color(QPalette::Button);           // button face
        case 16: return p.color(QPalette::Dark);             // button shadow
        case 17: return p.color(QPalette::PlaceholderText);  // grey text
        case 18: return p.color(QPalette::ButtonText);       // button text
        case 20: return p.color(QPalette::Light);            // button highlight
        case 23: return p.color(QPalette::ToolTipText);      // info text
        case 24: return p.color(QPalette::ToolTipBase);      // info background
        case 26: return p.color(QPalette::Link);             // hot light
        case 8:                                              // window text
        default: return p.color(QPalette::Text);
        }
    }
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}
