#pragma once
// The bar above the editor that appears when an opened file is in another
// Russian code page, or garbled by wrong readings: it names the code page and
// offers the conversion to Windows-1251 (or the repair) in one click, or
// keeping the text as it is.

#include "platform/MessageBar.h"

class TCodePageBar : public TMessageBar {
    Q_OBJECT
public:
    explicit TCodePageBar(QWidget *parent = nullptr);

    // Shows the bar with its texts (plain text, never markup); the detail
    // is for the message's tooltip.
    void ShowMessage(const QString &message, const QString &convertCaption, const QString &keepCaption,
                     const QString &detail = QString());

    // Run after the bar has hidden itself.
    std::function<void()> OnConvert;
    std::function<void()> OnKeep;

    QPushButton *const ConvertButton;
    QPushButton *const KeepButton;
};
