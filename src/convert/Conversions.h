#pragma once
// Conversions of the editor's text: change case, the code-page conversions of
// the selection or the whole text, Detect, and the code-page bar that offers
// converting an opened file in another Russian code page.

#include "convert/CodePage.h"

#include <string>
#include <string_view>

class QMainWindow;
class TApplication;
class TCForm;
class TCodePageBar;
class TRichEditEx;
class TUiStrings;

class TConversions {
public:
    // Puts the code-page bar above the editor in the window's central area
    // (the editor must be that area already).
    TConversions(TApplication &application, QMainWindow &window, TRichEditEx &editor, const TUiStrings &strings);

    // The bar and the code page it names.
    TCodePageBar *CodePageBar = nullptr;
    CodePage BarCodePage{};

    // Converts the selection, or the whole text when nothing is selected, as
    // one undoable replacement; the caret goes to the start.
    void ConvertSelectionOrText(TConversion convert);
    // The change-case form over the selection, then its choice applied.
    void ChangeCase(TCForm &form);
    // Edit > Convert > Detect: names the code page of the selection or the
    // text and offers the conversion.
    void Detect();

    // Shows the bar when the text just opened is in another Russian code page.
    void OfferCodePageConversion();
    void HideCodePageBar();
    // The bar's Convert: the whole text from the code page it names.
    void CodePageBarConvert();

private:
    TApplication &application_;
    QMainWindow &window_;
    TRichEditEx &editor_;
    const TUiStrings &strings_;
};
