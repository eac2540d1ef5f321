// The conversions of letters rather than code pages: text typed with the
// wrong keyboard layout, and Russian in Latin letters. The rules work on
// characters (codepage/KeyboardLayout, codepage/Transliteration); here the
// document's bytes become characters and back.

#include "convert/Conversions.h"

#include "codepage/Cp1251.h"
#include "codepage/DocumentChars.h"
#include "codepage/Transliteration.h"
#include "editor/RichEditEx.h"
#include "lang/UiStrings.h"
#include "platform/BusyCursor.h"
#include "text/LineBreaks.h"
#include "text/TextDocument.h"

#include <QMainWindow>

#include <algorithm>
#include <array>
#include <new>

namespace {

// How far back the word before the caret is looked for: longer than any
// word, and little enough that the command costs the same on any text.
constexpr int WordWindow = 256;

const char *layoutKey(LayoutDirection direction) {
    switch (direction) {
    case LayoutDirection::ToRussian: return "layout to russian";
    case LayoutDirection::ToLatin: return "layout to latin";
    case LayoutDirection::Both: return "layout both ways";
    case LayoutDirection::None: break;
    }
    return "nothing to switch";
}

// Whether the byte is a letter of each layout in Windows-1251.
bool isLatinByte(unsigned char b) { return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z'); }
bool isRussianByte(unsigned char b) { return b >= 0xC0 || b == 0xA8 || b == 0xB8; }

} // namespace

void TConversions::report(const char *key) {
    if (OnReport)
        OnReport(strings_.str(key));
}

void TConversions::replaceAndSelect(int start, int length, const std::string &text) {
    editor_.SetSelStart(start);
    editor_.SetSelLength(length);
    editor_.SetSelText(text);
    editor_.SetSelStart(start);
    editor_.SetSelLength(int(text.size()));
}

bool TConversions::switchWholeTextByTable() {
    if (encoding() != TextEncoding::Windows1251 || editor_.SelStart() != 0 ||
        editor_.SelLength() != editor_.GetTextLen())
        return false;
    // A text of one layout's letters: every key the other way, byte for byte.
    static const std::array<unsigned char, 256> kinds = [] {
        std::array<unsigned char, 256> k{};
        for (int b = 0; b < 256; ++b)
            k[b] = (isLatinByte(static_cast<unsigned char>(b)) ? 1 : 0) | (isRussianByte(static_cast<unsigned char>(b)) ? 2 : 0);
        return k;
    }();
    unsigned char found = 0;
    const SplitText text = editor_.TextHalves();
    for (const std::string_view half : {text.first, text.second})
        for (const char c : half)
            found |= kinds[static_cast<unsigned char>(c)];
    if (found != 1 && found != 2)
        return false;
    const bool latin = found == 1;
    TextDocument::ByteTable table;
    for (int b = 0; b < 256; ++b) {
        const QChar c = QChar(cp1251::toUnicode(static_cast<unsigned char>(b)));
        const std::optional<QChar> other = latin ? RussianKeyOf(c) : LatinKeyOf(c);
        table[b] = other ? cp1251::fromUnicode(other->unicode()) : static_cast<unsigned char>(b);
    }
    editor_.MapText(table);
    editor_.SelectAll();
    report(latin ? "layout to russian" : "layout to latin");
    return true;
}

void TConversions::SwitchKeyboardLayout() {
    TBusyCursor busy(&window_);
    const TextEncoding enc = encoding();
    const int start = editor_.SelStart(), length = editor_.SelLength();
    if (length > 0) {
        if (switchWholeTextByTable())
            return;
        if (enc == TextEncoding::Windows1251) {
            // Straight from the bytes: the text keeps its length.
            const bool whole = start == 0 && length == editor_.GetTextLen();
            const std::string selected = whole ? std::string() : editor_.SelText();
            std::string bytes;
            const LayoutDirection direction =
                SwitchLayout1251(whole ? editor_.TextHalves() : SplitText(selected), bytes, WordJudge);
            if (direction != LayoutDirection::None)
                replaceAndSelect(start, length, bytes);
            report(layoutKey(direction));
            return;
        }
        const TLayoutSwitch result = SwitchLayout(DecodeDocumentText(editor_.SelText(), enc), WordJudge);
        if (result.direction != LayoutDirection::None)
            replaceAndSelect(start, length, EncodeDocumentText(result.text, enc));
        report(layoutKey(result.direction));
        return;
    }
    // The word before the caret, the last thing typed.
    const int from = std::max(0, start - WordWindow);
    const QString before = DecodeDocumentText(editor_.TextRange(from, start - from), enc);
    const qsizetype wordStart = LayoutWordStart(before, before.size());
    const qsizetype wordEnd = LayoutWordEnd(before, before.size());
    const TLayoutSwitch result = SwitchLayout(QStringView(before).sliced(wordStart, wordEnd - wordStart), WordJudge);
    if (result.direction == LayoutDirection::None) {
        report(layoutKey(result.direction));
        return;
    }
    const int byteStart = from + int(EncodeDocumentText(QStringView(before).left(wordStart), enc).size());
    const int byteEnd = from + int(EncodeDocumentText(QStringView(before).left(wordEnd), enc).size());
    const std::string bytes = EncodeDocumentText(result.text, enc);
    editor_.SetSelStart(byteStart);
    editor_.SetSelLength(byteEnd - byteStart);
    editor_.SetSelText(bytes);
    editor_.SetSelStart(start + int(bytes.size()) - (byteEnd - byteStart));
    report(layoutKey(result.direction));
}

bool TConversions::transliterateWholeText1251() {
    // Straight from the bytes into the text's new storage, its lines found
    // after.
    const SplitText text = editor_.TextHalves();
    const TransliterationDirection direction = TransliterationDirection1251(text);
    if (direction == TransliterationDirection::None)
        return false;
    std::string result = TextDocument::storageWithRoomFor(text.size() + text.size() / 4);
    if (direction == TransliterationDirection::ToLatin)
        CyrillicToLatin1251(text, result);
    else
        LatinToCyrillic1251(text, result, WordJudge);
    if (result.size() > std::size_t(editor_.TextLimit()))
        throw std::bad_alloc(); // more than the control holds: the text stays
    TextLines lines = scanLines(result);
    editor_.ReplaceWholeText(std::move(result), std::move(lines), 0);
    report(direction == TransliterationDirection::ToLatin ? "to latin" : "to cyrillic");
    return true;
}

void TConversions::Transliterate() {
    TBusyCursor busy(&window_);
    const TextEncoding enc = encoding();
    const int start = editor_.SelStart(), length = editor_.SelLength();
    const bool whole = length == 0;
    if (whole && enc == TextEncoding::Windows1251 && transliterateWholeText1251())
        return;
    const TTransliteration result =
        ::Transliterate(DecodeDocumentText(whole ? editor_.Text() : editor_.SelText(), enc), WordJudge);
    if (result.direction == TransliterationDirection::None) {
        report("nothing to transliterate");
        return;
    }
    const std::string bytes = EncodeDocumentText(result.text, enc);
    if (bytes.size() > std::size_t(editor_.TextLimit()) - (std::size_t(editor_.GetTextLen()) - std::size_t(length)))
        throw std::bad_alloc(); // more than the control holds: the text stays
    if (whole)
        replaceSelectionOrText(bytes);
    else
        replaceAndSelect(start, length, bytes);
    report(result.direction == TransliterationDirection::ToLatin ? "to latin" : "to cyrillic");
}
