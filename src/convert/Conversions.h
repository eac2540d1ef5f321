#pragma once
// Conversions of the editor's text: change case, the code-page conversions of
// the selection or the whole text, Detect, and the code-page bar that offers
// converting an opened file in another Russian code page.

#include "codepage/CodePage.h"
#include "codepage/FilePageChoice.h"
#include "codepage/GarbleRepair.h"
#include "codepage/KeyboardLayout.h"
#include "codepage/TextEncoding.h"

#include <QString>

#include <functional>
#include <string>
#include <string_view>

class QMainWindow;
class TApplication;
class TCForm;
class TCodePageBar;
class TUtf8OfferBar;
class TAsciiFileBar;
class TRichEditEx;
class TUiStrings;

class TConversions {
public:
    // Puts the code-page bar above the editor in the window's central area
    // (the editor must be that area already).
    TConversions(TApplication &application, QMainWindow &window, TRichEditEx &editor, const TUiStrings &strings);

    // The bar and the code page it names.
    TCodePageBar *CodePageBar = nullptr;
    // The bar for text a Windows-1251 document cannot hold, under it.
    TUtf8OfferBar *Utf8OfferBar = nullptr;
    // A plain-ASCII file took a Russian letter and will be saved in Windows-1251.
    TAsciiFileBar *AsciiFileBar = nullptr;
    // Text typed, pasted, dropped or composed that the Windows-1251 document
    // cannot hold: shown on the bar until the user chooses.
    void OfferUtf8(const QString &text);
    CodePage BarCodePage{};

    // Converts the selection, or the whole text when nothing is selected, as
    // one undoable replacement; the caret goes to the start.
    void ConvertSelectionOrText(TConversion convert);
    // The change-case form over the selection, then its choice applied.
    void ChangeCase(TCForm &form);
    // Edit > Convert > Detect: names the code page of the selection or the
    // text and offers the conversion.
    void Detect();
    // Edit > Convert > Repair garbled text: finds the chain of wrong readings
    // that garbled the selection or, without one, the whole text, says what
    // it found with the first garbled line as it will read, and on Yes
    // repairs it as one undoable replacement; the caret goes to the start.
    // "Nothing to repair" when no chain wins.
    void RepairGarbled();
    // Edit > Convert > Switch keyboard layout: the selection typed again
    // in the other layout (each run of a mixed one the way it reads
    // better), selected again afterwards so that the command again gives it
    // back; without a selection, the word before the caret, the caret
    // staying after it. One undoable step; the status bar says which way.
    void SwitchKeyboardLayout();
    // Edit > Convert > Transliterate: Cyrillic to Latin or Latin to Cyrillic,
    // as the text chooses, of the selection (selected again afterwards) or
    // the whole text (the caret goes to the start). One undoable step; the
    // status bar says which way.
    void Transliterate();

    // Shows the bar when the text just opened is in another Russian code
    // page or, when it is in no single page, garbled by a chain of wrong
    // readings the repair can undo.
    void OfferCodePageConversion();
    // The bar after an open: the page the file was recognised in, with the
    // choice of its bytes as Windows-1251; the page that could not be used
    // and why; or, for a file read as Windows-1251, the offer above.
    void ShowOpenedPage(const TOpenedPage &opened);
    void HideCodePageBar();
    // A bar showing speaks the current language again (after a language
    // file was chosen).
    void Retranslate();
    // Every change of the text: the bar speaks of the text as it was opened,
    // so it goes at the first edit (its Convert would convert the user's own
    // letters too).
    void TextEdited();
    // The bar's Convert: the whole text from the code page it names.
    void CodePageBarConvert();
    // The bar's Repair: the whole text by the chain found when it opened.
    void CodePageBarRepair();

    // ---- hooks the window sets ---------------------------------------------------
    // Whether the whole text may be read again from its file (it has one
    // and no changes): then Detect offers Read as instead of converting.
    std::function<bool()> CanReadAgain;
    // Reads the document's file again in the page.
    std::function<void(const TFileCodePage &page)> OnReadAs;
    // A command of the bar was refused for want of memory (the text and the
    // selection as they were): the window tells the user. The commands
    // above throw std::bad_alloc instead, changing nothing.
    std::function<void()> OnOutOfMemory;
    // Makes the document UTF-8 (its text converted as one undo step, its
    // file to be saved in UTF-8); false when it could not be done.
    std::function<bool()> OnMakeUtf8;
    // The spelling dictionaries' say on a word in doubt (the keyboard layout
    // and transliteration); empty: the letter pairs alone judge.
    TWordJudge WordJudge;
    // The document's encoding, which the characters are read and written in.
    std::function<TextEncoding()> DocumentEncoding;
    // What a command did, for the status bar.
    std::function<void(const QString &)> OnReport;

private:
    // What the bar's first button does: convert the whole text from
    // BarCodePage, read the file again as Windows-1251, or repair the whole
    // text by barRepair_.
    enum class BarAction { Convert, ReadAgain, Repair };
    BarAction barAction_ = BarAction::Convert;
    std::vector<TRecodeStep> barRepair_;
    // What the bar says, built from the texts of the moment, so that a new
    // language file can say it again: the message, the first button's
    // caption and the detail its tooltip adds.
    struct TBarTexts {
        QString message, convert, detail;
    };
    std::function<TBarTexts()> barTexts_;
    void showBar(std::function<TBarTexts()> texts);
    void showBarTexts();

    // Replaces the selection, or the whole text when nothing is selected,
    // by text in one undoable step; the caret goes to the start.
    void replaceSelectionOrText(const std::string &text);
    // The repair's search, its run and the text shown, in the document's
    // encoding (a UTF-8 document is repaired as characters and stays UTF-8).
    TRepair findRepair(std::string_view bytes) const;
    bool repair(const std::vector<TRecodeStep> &steps, std::string_view bytes, std::string &out) const;
    QString shown(std::string_view bytes) const;
    // Replaces bytes [start, start + length) by text as one undoable step
    // and selects the new text.
    void replaceAndSelect(int start, int length, const std::string &text);
    // The text of a fit keyboard-layout switch of the whole text in a
    // one-byte document, mapped in one pass; false when it is not one.
    bool switchWholeTextByTable();
    // Transliterate of the whole text of a one-byte document in one pass;
    // false when it has no letters to transliterate.
    bool transliterateWholeText1251();
    TextEncoding encoding() const { return DocumentEncoding ? DocumentEncoding() : TextEncoding::Windows1251; }
    void report(const char *key);

    TApplication &application_;
    QMainWindow &window_;
    TRichEditEx &editor_;
    const TUiStrings &strings_;
};
