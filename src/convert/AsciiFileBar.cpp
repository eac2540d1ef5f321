/*
 * Shows a message with one button, whose click runs OnSaveInUtf8 as set at that moment, or nothing
 * when it is empty.
 */
#include "convert/AsciiFileBar.h"

#include "lang/UiStrings.h"

TAsciiFileBar::TAsciiFileBar(QWidget *parent)
    : TMessageBar(parent), SaveInUtf8Button(AddAnswer("SaveInUtf8Button", saveClicked_)) {
    saveClicked_ = [this] {
        if (OnSaveInUtf8)
            OnSaveInUtf8();
    };
    setObjectName(QStringLiteral("AsciiFileBar"));
    hide();
}

void TAsciiFileBar::Tell(const TUiStrings &strings) { Show(strings.str("ascii in win"), {strings.str("save in utf-8")}); }

void TAsciiFileBar::Retranslate(const TUiStrings &strings) {
    // Tell would bring a hidden bar back.
    if (!isHidden())
        Tell(strings);
}
