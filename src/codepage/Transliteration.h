#pragma once
// Russian written in Latin letters, and back. Cyrillic goes to Latin by the
// reversible ASCII scheme of GOST 7.79-2000, system B (ж zh, х x, ц c or cz,
// щ shh, ъ ``, ы y`, ь `, э e`, ю yu, я ya, ё yo, й j), so that reading the
// result back gives the text exactly. Latin goes to Cyrillic by that scheme
// or by the informal spellings people write ("zh", "kh", "ts", "ch", "sh",
// "shch" and "sch", "ya"/"ja", "yu"/"ju", "yo"/"jo", "'" for ь, "y" for й
// after a vowel and ы elsewhere, "e" at a word's start as э where that
// reads better).
//
// The rules work on characters, whatever the document's encoding.

#include "codepage/KeyboardLayout.h"
#include "text/SplitText.h"

#include <QString>
#include <QStringView>

#include <string>

// Every Cyrillic letter of the scheme (Russian, and Ukrainian і ї є ґ and
// Belarusian ў) in Latin letters; everything else stays.
QString CyrillicToLatin(QStringView text);

// The same over a one-byte document's Windows-1251 bytes, in one pass,
// appended to out (the letters of the scheme are all in the code page).
void CyrillicToLatin1251(SplitText bytes, std::string &out);

// Every Latin word read as Russian. A text that shows the scheme's own
// marks ("`", "shh", "cz") more than informal ones is read by the scheme
// alone, so that what CyrillicToLatin wrote reads back exactly; otherwise
// the informal spellings are read too, and where a word reads two ways
// ("ts" is ц or тс, "sch" щ or сч) the judge picks the likelier. A word the
// judge finds plainly English (English, and not Russian once read) stays.
QString LatinToCyrillic(QStringView text, const TWordJudge &judge = {});

// The same over a one-byte document's Windows-1251 bytes, appended to out.
void LatinToCyrillic1251(SplitText bytes, std::string &out, const TWordJudge &judge = {});

enum class TransliterationDirection { None, ToLatin, ToCyrillic };

struct TTransliteration {
    QString text;
    TransliterationDirection direction = TransliterationDirection::None;
};

// The direction chosen by the text: mostly Cyrillic letters go to Latin,
// mostly Latin letters to Cyrillic; a text without letters stays.
TTransliteration Transliterate(QStringView text, const TWordJudge &judge = {});
// The direction Transliterate takes for a Windows-1251 text, in one pass.
TransliterationDirection TransliterationDirection1251(SplitText bytes);
