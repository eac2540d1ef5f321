#include "editor/CharAdvances.h"

#include "editor/ScreenChars.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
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
    average_ = std::max<qreal>(1, metrics.averageCharWidth());
    lineHeight_ = metrics.height();
    ascent_ = metrics.ascent();
    tabStop_ = 80;
    for (int i = 0; i < keptCount_; ++i) {
        const Measured &m = kept_[size_t(i)];
        if (m.font == f && m.height == metrics.height() && m.averageCharWidth == metrics.averageCharWidth() &&
            m.ascent == metrics.ascent()) {
            advance_ = m.advance;
            // The most recent first.
            std::rotate(kept_.begin(), kept_.begin() + i, kept_.begin() + i + 1);
            return;
        }
    }
    ++tablesMeasured_;
    const char16_t *chars = screenchars::table();
    // One layout for all 256, given each text in turn: made and freed once.
    QTextLayout layout(QString(), f);
    QString text(2, QLatin1Char('x'));
    for (int b = 0; b < 256; ++b) {
        // Measured the way a layout places the caret, inside a line (a soft
        // hyphen shows only at a line's end; a glyph's ink may reach past
        // its advance), so wrapping and the caret agree.
        text[0] = QChar(chars[b]);
        layout.setText(text);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        advance_[b] = line.isValid() ? line.cursorToX(1) : metrics.horizontalAdvance(QChar(b));
    }
    advance_['\t'] = 0; // see afterTab
    keptCount_ = std::min(keptCount_ + 1, FontsKept);
    std::rotate(kept_.begin(), kept_.begin() + (keptCount_ - 1), kept_.begin() + keptCount_);
    kept_[0] = {f, metrics.height(), metrics.averageCharWidth(), metrics.ascent(), advance_};
}

qreal CharAdvances::afterTab(qreal x) const {
    return (std::floor(x / tabStop_ + 1e-6) + 1) * tabStop_;
}
