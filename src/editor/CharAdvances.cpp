#include "editor/CharAdvances.h"

#include "editor/ScreenChars.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <cmath>

QFont CharAdvances::layoutFont(const QFont &font) {
    QFont f = font;
    f.setKerning(false);
    f.setStyleStrategy(QFont::StyleStrategy(f.styleStrategy() | QFont::PreferNoShaping));
    return f;
}

namespace {

// Measured the way a layout places the caret, inside a line (a soft hyphen
// shows only at a line's end; a glyph's ink may reach past its advance), so
// wrapping and the caret agree.
qreal measured(const QString &text, const QFont &font) {
    QTextLayout layout(text + QLatin1Char('x'), font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    return line.isValid() ? line.cursorToX(int(text.size())) : QFontMetricsF(font).horizontalAdvance(text);
}

} // namespace

qreal CharAdvances::measureOther(char32_t cp) const {
    const auto it = others_.find(cp);
    if (it != others_.end())
        return it->second;
    const char32_t one[1] = {cp};
    const qreal advance = measured(QString::fromUcs4(one, 1), font_);
    if (cp < TwoByteEnd)
        twoByte_[cp - 0x80] = advance;
    else
        others_.emplace(cp, advance);
    return advance;
}

void CharAdvances::setFont(const QFont &font) {
    const QFont f = layoutFont(font);
    font_ = f;
    others_.clear();
    twoByte_.fill(-1);
    const QFontMetricsF metrics(f);
    qreal sum = 0;
    const char16_t *chars = screenchars::table();
    for (int b = 0; b < 256; ++b) {
        // Measured the way a layout places the caret, inside a line (a soft
        // hyphen shows only at a line's end; a glyph's ink may reach past
        // its advance), so wrapping and the caret agree.
        QTextLayout layout(QString(QChar(chars[b])) + QLatin1Char('x'), f);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        advance_[b] = line.isValid() ? line.cursorToX(1) : metrics.horizontalAdvance(QChar(b));
        sum += advance_[b];
    }
    advance_['\t'] = 0; // see afterTab
    average_ = std::max<qreal>(1, metrics.averageCharWidth());
    lineHeight_ = metrics.height();
    ascent_ = metrics.ascent();
    tabStop_ = 80;
}

qreal CharAdvances::afterTab(qreal x) const {
    return (std::floor(x / tabStop_ + 1e-6) + 1) * tabStop_;
}
