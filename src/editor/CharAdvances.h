#pragma once
// The advance of each of the 256 byte values in the editor's font, and of
// each character of a UTF-8 document as it is met. The width of any run of
// text is a sum of these: wrapping and the x positions of a long line never
// need a text layout.

#include <QFont>

#include <array>
#include <unordered_map>

class CharAdvances {
public:
    CharAdvances() { twoByte_.fill(-1); }

    // The font the text is laid out with: no kerning and no shaping, so that
    // a layout's width is exactly the sum of its characters' advances.
    static QFont layoutFont(const QFont &font);

    void setFont(const QFont &font);
    // How many times the 256 byte values were measured (tests check that a
    // font met again is not measured again).
    int tablesMeasured() const { return tablesMeasured_; }
    qreal advance(unsigned char byte) const { return advance_[byte]; }
    // The advance of a character of a UTF-8 document (ASCII as its byte's),
    // measured once and kept.
    qreal advanceOf(char32_t cp) const {
        if (cp < 0x80)
            return advance_[cp];
        if (cp < TwoByteEnd) {
            const qreal known = twoByte_[cp - 0x80];
            if (known >= 0)
                return known;
        }
        return measureOther(cp);
    }
    // Tab stops every tabStop() pixels from the start of a layout.
    qreal tabStop() const { return tabStop_; }
    qreal afterTab(qreal x) const;
    qreal lineHeight() const { return lineHeight_; }
    qreal ascent() const { return ascent_; }
    qreal averageAdvance() const { return average_; }

private:
    // Characters of two UTF-8 bytes (Cyrillic among them) are kept in a flat
    // table, the others in a map; both are filled as characters are met.
    static constexpr char32_t TwoByteEnd = 0x800;
    qreal measureOther(char32_t cp) const;

    // The byte table of the last few fonts, with the metrics that tell
    // whether the font still measures the same (a change of screen
    // resolution changes them): zooming back and forth, or settings applied
    // again, measure nothing.
    struct Measured {
        QFont font;
        qreal height = 0, averageCharWidth = 0, ascent = 0;
        std::array<qreal, 256> advance{};
    };
    static constexpr int FontsKept = 4;
    std::array<Measured, FontsKept> kept_{};
    int keptCount_ = 0;
    int tablesMeasured_ = 0;

    std::array<qreal, 256> advance_{};
    mutable std::array<qreal, TwoByteEnd - 0x80> twoByte_{};
    QFont font_;
    mutable std::unordered_map<char32_t, qreal> others_;
    qreal tabStop_ = 80;
    qreal lineHeight_ = 16;
    qreal ascent_ = 12;
    qreal average_ = 8;
};
