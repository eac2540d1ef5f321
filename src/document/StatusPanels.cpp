// The status bar's panels as the editor's events leave them.

#include "document/StatusPanels.h"

#include "document/StatusText.h"
#include "platform/StatusBar.h"
#include "platform/editor/RichEdit.h"

TStatusPanels::TStatusPanels(TStatusBar &bar, const TRichEdit &editor) : bar_(bar), editor_(editor) {
    bar_.AddPanel(80, Qt::AlignHCenter, QStringLiteral("1: 1"));
    bar_.AddPanel(20, Qt::AlignHCenter, QString());
    bar_.AddPanel(100, Qt::AlignLeft, QStringLiteral("0 bytes"));
    bar_.AddPanel(50, Qt::AlignLeft, QString());
    bar_.FitPanel(2, SizePanelText(TRichEdit::MaxTextLimit));
}

void TStatusPanels::TextChanged() {
    bar_.SetPanelText(2, SizePanelText(editor_.GetTextLen()));
    bar_.SetPanelText(1, editor_.Modified() ? QStringLiteral("*") : QString());
}

void TStatusPanels::SelectionChanged() {
    const QPoint caret = editor_.CaretPos();
    bar_.SetPanelText(0, QString::fromStdString(CaretPanelText(caret.y(), caret.x())));
}
