// The status bar's panels and the Save command's enabled state. Both run on
// every keystroke and caret move, so they ask the editor only for what it
// knows without walking the text: its length and the caret's block.

#include "shell/Main.h"

#include "document/StatusText.h"
#include "platform/ActionList.h"
#include "platform/StatusBar.h"
#include "platform/editor/RichEditEx.h"

void TForm1::RichEditChange() {
    const bool modified = RichEdit->Modified();
    StatusBar->SetPanelText(2, SizePanelText(RichEdit->GetTextLen()));
    StatusBar->SetPanelText(1, modified ? QStringLiteral("*") : QString());
    // Save stays available for a document that has no file of its own yet.
    FileSave->SetEnabled(modified || IsUntitled);
}

void TForm1::RichEditSelectionChange() {
    const QPoint caret = RichEdit->CaretPos();
    StatusBar->SetPanelText(0, QString::fromStdString(CaretPanelText(caret.y(), caret.x())));
}
