/*
 * Builds a message bar with two answers and takes its texts anew at each showing.
 */
#include "convert/CodePageBar.h"

TCodePageBar::TCodePageBar(QWidget *parent)
    : TMessageBar(parent), ConvertButton(AddAnswer("ConvertButton", OnConvert)),
      KeepButton(AddAnswer("KeepButton", OnKeep)) {
    setObjectName(QStringLiteral("CodePageBar"));
}

void TCodePageBar::ShowMessage(const QString &message, const QString &convertCaption, const QString &keepCaption,
                              const QString &detail) {
    // The captions follow the order in which the buttons were added.
    Show(message, {convertCaption, keepCaption}, detail);
}
