// The status bar's panels as the editor's events leave them.

#include "document/StatusPanels.h"

#include "convert/ConvertTexts.h"
#include "document/StatusText.h"
#include "codepage/FileCodePage.h"
#include "platform/StatusBar.h"
#include "editor/RichEdit.h"

#include <string>

TStatusPanels::TStatusPanels(TStatusBar &bar, const TRichEdit &editor, const TUiStrings &strings)
    : bar_(bar), editor_(editor), strings_(strings) {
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
    FilePageChanged(Windows1251Page());
}

QString TStatusPanels::lineBreaksText() const {
    if (editor_.MixedLineBreaks())
        return strings_.str("mixed breaks");
    return LineBreakName(editor_.lineBreakStyle());
}

std::int64_t TStatusPanels::savedSize() const {
    const std::int64_t length = editor_.GetTextLen();
    if (!page_)
        return length;
    const TextEncoding encoding = editor_.Encoding();
    const bool utf8Page = page_->kind == TFileCodePage::Kind::Utf8;
    const std::int64_t mark = utf8Page && page_->byteOrderMark ? 3 : 0;
    if (page_->utf16 == Utf16Order::None && (encoding == TextEncoding::Utf8) == utf8Page)
        return length + mark;
    if (encoding == TextEncoding::Utf8 && !utf8Page) // one byte a character in a one-byte page
        return editor_.CharactersIn(0, int(length));
    std::string bytes;
    Encode(*page_, encoding, {editor_.TextHalves().first, editor_.TextHalves().second}, bytes);
    return std::int64_t(bytes.size());
}

void TStatusPanels::TextChanged() {
    bar_.SetPanelText(Size, SizePanelText(savedSize()));
    bar_.SetPanelText(Marker, editor_.Modified() ? QStringLiteral("*") : QString());
    bar_.SetPanelText(LineBreaks, lineBreaksText());
}

void TStatusPanels::SelectionChanged() {
    const QPoint caret = editor_.CaretCharPos();
    bar_.SetPanelText(Caret, QString::fromStdString(CaretPanelText(caret.y(), caret.x())));
}

void TStatusPanels::FilePageChanged(const TFileCodePage &page) {
    // As wide as the widest name, so the bar does not move as pages change.
    QStringList names;
    for (const TFileCodePage *each : FileCodePages())
        names << FilePageName(strings_, *each);
    bar_.FitPanel(FilePage, names);
    bar_.FitPanel(LineBreaks, QStringList{strings_.str("mixed breaks"), LineBreakName(LineBreak::CrLf)});
    page_ = &page;
    bar_.SetPanelText(FilePage, FilePageName(strings_, page));
    bar_.SetPanelText(LineBreaks, lineBreaksText());
    bar_.SetPanelText(Size, SizePanelText(savedSize()));
}

void TStatusPanels::ZoomChanged(int percent) {
    bar_.SetPanelText(Zoom, QString::number(percent) + QLatin1Char('%'));
    bar_.SetPanelShown(Zoom, percent != 100);
}

void TStatusPanels::SearchStatus(const QString &text) {
    // As wide as what it says: a count grows, a note comes and goes.
    bar_.FitPanel(Search, text);
    bar_.SetPanelText(Search, text);
    bar_.SetPanelShown(Search, !text.isEmpty());
}
