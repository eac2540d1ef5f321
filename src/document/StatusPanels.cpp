// The status bar's panels as the editor's events leave them.

#include "document/StatusPanels.h"

#include "convert/ConvertTexts.h"
#include "document/StatusText.h"
#include "codepage/FileCodePage.h"
#include "platform/StatusBar.h"
#include "editor/RichEdit.h"

#include <string>

TStatusPanels::TStatusPanels(TStatusBar &bar, const TRichEdit &editor, const TUiStrings &strings)
    : bar_(bar), editor_(editor), strings_(strings), savedSize_(editor) {
    // The panels must be added in the order of the Panel enum, since the later calls address them
    // by its values: the first added is Caret (0), the last Search (7).
    bar_.AddPanel(80, Qt::AlignHCenter, QStringLiteral("1: 1"));
    bar_.AddPanel(20, Qt::AlignHCenter, QString());
    bar_.AddPanel(100, Qt::AlignLeft, QStringLiteral("0 bytes"));
    bar_.AddPanel(50, Qt::AlignLeft, QString());
    bar_.AddPanel(0, Qt::AlignHCenter, QString());
    bar_.AddPanel(0, Qt::AlignHCenter, QString());
    bar_.AddPanel(0, Qt::AlignHCenter, QString());
    bar_.AddPanel(0, Qt::AlignLeft, QString());
    bar_.FitPanel(Size, SizePanelText(TRichEdit::MaxTextLimit));
    bar_.FitPanel(Zoom, QStringLiteral("400%"));
    bar_.SetPanelShown(Zoom, false);
    bar_.SetPanelShown(Search, false);
    // Comes last because it writes to panels that must exist by then. It also hands savedSize_ its
    // first page; until then Size() gives the bare text length.
    FilePageChanged(Windows1251Page());
}

QString TStatusPanels::lineBreaksText() const {
    // Asked first: a text with several kinds of breaks has no one style to name.
    if (editor_.MixedLineBreaks())
        return strings_.str("mixed breaks");
    return LineBreakName(editor_.lineBreakStyle());
}

void TStatusPanels::TextChanged() {
    // Size() also settles the last edit, recounting just the part that edit touched when a count
    // is being kept.
    bar_.SetPanelText(Size, SizePanelText(savedSize_.Size()));
    bar_.SetPanelText(Marker, editor_.Modified() ? QStringLiteral("*") : QString());
    bar_.SetPanelText(LineBreaks, lineBreaksText());
}

void TStatusPanels::SelectionChanged() {
    // Zero-based, x the column and y the line; CaretPanelText adds one to both, so (0, 2) shows as
    // "3: 1".
    const QPoint caret = editor_.CaretCharPos();
    bar_.SetPanelText(Caret, QString::fromStdString(CaretPanelText(caret.y(), caret.x())));
}

void TStatusPanels::FilePageChanged(const TFileCodePage &page) {
    // As wide as the widest name, so the bar does not move as pages change.
    QStringList names;
    for (const TFileCodePage *each : FileCodePages())
        names << FilePageName(strings_, *each);
    bar_.FitPanel(FilePage, names);
    // "CR LF" is the longest style name, so it stands for all three beside the translated text.
    bar_.FitPanel(LineBreaks, QStringList{strings_.str("mixed breaks"), LineBreakName(LineBreak::CrLf)});
    page_ = &page;
    // Must precede Size() below: a different page discards the kept count, while the same page
    // again, as after a language change, keeps it.
    savedSize_.SetPage(page);
    bar_.SetPanelText(FilePage, FilePageName(strings_, page));
    bar_.SetPanelText(LineBreaks, lineBreaksText());
    bar_.SetPanelText(Size, SizePanelText(savedSize_.Size()));
}

void TStatusPanels::ZoomChanged(int percent) {
    bar_.SetPanelText(Zoom, QString::number(percent) + QLatin1Char('%'));
    bar_.SetPanelShown(Zoom, percent != 100);
}

void TStatusPanels::SearchStatus(const QString &text) {
    // As wide as what it says: a count grows, a note comes and goes.
    bar_.FitPanel(Search, text);
    bar_.SetPanelText(Search, text);
    // Shown only after the width and text are set, so old text never reappears.
    bar_.SetPanelShown(Search, !text.isEmpty());
}
