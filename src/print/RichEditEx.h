#pragma once
// The editor control of the main window: the byte-text editor plus range
// printing, the input-language event and links.

#include "platform/RichEdit.h"

#include <QRect>
#include <functional>

class TRichEditEx : public TRichEdit {
    Q_OBJECT
public:
    explicit TRichEditEx(QWidget *parent = nullptr);

    // Called when the input language changes; never assigned by the program.
    std::function<void(TRichEditEx &sender, const QLocale &lang)> OnLangChange;

    int PrintStart = 0;  // first position PrintRange prints
    int PrintLength = 0; // how many characters it prints
    QRect PageRect;      // printer device pixels; empty: the whole printable area
};
