#pragma once
// Text typed with the wrong keyboard layout active, put right key for key:
// the Russian layout (ЙЦУКЕН) over the US one (QWERTY), both shift levels.
// "Ghbdtn? vbh" was typed for "Привет, мир", and "руддщ" for "hello".
//
// The rules work on characters, whatever the document's encoding.

#include <QString>
#include <QStringView>

#include "text/SplitText.h"

#include <string>

#include <functional>
#include <optional>

// The character the same key gives in the other layout, or none when no key
// of the layout gives c. The two are inverses: RussianKeyOf(LatinKeyOf(c))
// is c for every character of the Russian layout.
std::optional<QChar> RussianKeyOf(QChar latin);
std::optional<QChar> LatinKeyOf(QChar russian);

// How likely a word is as text, for a word whose layout is in doubt: the
// verdict of the spelling dictionaries where they are installed (none when
// no dictionary can judge the word) over the letter-pair model.
struct TWordJudge {
    std::function<std::optional<bool>(QStringView word)> knowsRussian;
    std::function<std::optional<bool>(QStringView word)> knowsEnglish;
    // The word (Cyrillic letters) reads as Russian rather than as the
    // Latin letters of the same keys (or the same sounds).
    bool prefersRussian(QStringView cyrillic, QStringView latin) const;
};

enum class LayoutDirection { None, ToRussian, ToLatin, Both };

struct TLayoutSwitch {
    QString text;
    LayoutDirection direction = LayoutDirection::None;
};

// The text typed again in the other layout. A text of Latin letters only
// goes to Russian, one of Cyrillic letters only to Latin, every character
// a key of that layout gives (punctuation too: "?" of the US layout is the
// Russian ","); the rest stays. A text with letters of both: each run of
// letters (with the letter keys' punctuation inside it, "k.,k.") goes the
// way the judge finds more likely text, the characters between runs stay.
TLayoutSwitch SwitchLayout(QStringView text, const TWordJudge &judge = {});
// The same of Windows-1251 bytes (every character of both layouts is in the
// code page, so the text keeps its length), the result appended to out.
LayoutDirection SwitchLayout1251(SplitText text, std::string &out, const TWordJudge &judge = {});

// Where the word before the caret starts (the last thing typed): the run of
// non-blank characters that ends at the caret, or after the blanks right
// before it. The caret when there is none.
qsizetype LayoutWordStart(QStringView text, qsizetype caret);
// Where that word ends: the caret, or before the blanks right before it.
qsizetype LayoutWordEnd(QStringView text, qsizetype caret);
