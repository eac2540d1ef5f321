#pragma once
// The bar that tells, once, that a file which held only plain ASCII took its
// first Russian letter and will be saved in Windows-1251 (the page of new
// text), with one button to save it in UTF-8 instead. It never takes the
// keyboard from the editor.

#include "platform/MessageBar.h"

#include <functional>

class TUiStrings;

class TAsciiFileBar : public TMessageBar {
    Q_OBJECT
    std::function<void()> saveClicked_; // made before the button that keeps it

public:
    explicit TAsciiFileBar(QWidget *parent = nullptr);

    void Tell(const TUiStrings &strings);
    // Shows the bar's texts again in the current language, when it is showing.
    void Retranslate(const TUiStrings &strings);

    // Run after the bar has hidden itself.
    std::function<void()> OnSaveInUtf8;

    QPushButton *const SaveInUtf8Button;
};
