// Change case of the selection, the code-page conversions of the selection
// or, without one, the whole text, and the code pages beyond Windows-1251:
// the code-page bar shown when a file in another Russian code page is opened
// and Edit > Convert > Detect.

#include "convert/Conversions.h"

#include "convert/CaseForm.h"
#include "convert/CaseTransform.h"
#include "convert/CodePageBar.h"
#include "convert/CodePageDetect.h"
#include "convert/ConvertTexts.h"
#include "convert/Utf8.h"
#include "lang/UiStrings.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/BusyCursor.h"
#include "platform/LongWork.h"
#include "platform/editor/RichEditEx.h"

#include <QDialog>
#include <QMainWindow>
#include <QVBoxLayout>

namespace {

// "The text looks like KOI8-R." and, when converting loses characters,
// " 3 characters would become "?".".
QString describe(const TUiStrings &strings, CodePage page, std::size_t lost) {
    QString text = strings.str("looks like") + QLatin1Char(' ') + ShownPageName(strings, page) + QLatin1Char('.');
    if (lost > 0)
        text += QLatin1Char(' ') + QString::number(lost) + QLatin1Char(' ') + strings.str("become question");
    return text;
}

// What Windows-1251 lacks of bytes read as UTF-8; 0 for other code pages.
std::size_t lostInConversion(CodePage page, std::string_view bytes) {
    return page == CodePage::Utf8 ? ScanUtf8(bytes).unmappable : 0;
}

} // namespace

TConversions::TConversions(TApplication &application, QMainWindow &window, TRichEditEx &editor,
                           const TUiStrings &strings)
    : application_(application), window_(window), editor_(editor), strings_(strings) {
    // The bar stands above the editor in the window's central area.
    auto *area = new QWidget(&window_);
    area->setObjectName(QStringLiteral("EditorArea"));
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CodePageBar = new TCodePageBar(area);
    layout->addWidget(CodePageBar);
    layout->addWidget(window_.takeCentralWidget());
    window_.setCentralWidget(area);
    CodePageBar->OnConvert = [this] { CodePageBarConvert(); };
    CodePageBar->OnKeep = [this] { editor_.setFocus(); };
}

void TConversions::ChangeCase(TCForm &form) {
    editor_.SetHideSelection(false);
    const int start = editor_.SelStart();
    const int length = editor_.SelLength();
    if (application_.dialogs().ShowModal(&form) == QDialog::Accepted) {
        // Title Case looks at the byte before the selection as it stood.
        TBusyCursor busy(&window_);
        const int before = editor_.ByteAt(start - 1);
        editor_.SetSelText(::ChangeCase(form.Choice(), editor_.SelText(), before));
    }
    editor_.SetHideSelection(true);
    editor_.SetSelStart(start);
    editor_.SetSelLength(length);
}

void TConversions::ConvertSelectionOrText(TConversion convert) {
    TLongWork work(&window_);
    if (editor_.SelLength() == 0)
        editor_.SelectAll();
    // Every byte is converted on its own, so the text goes in pieces and
    // the progress shows between them.
    const std::string text = editor_.SelText();
    constexpr size_t Piece = size_t(4) << 20;
    std::string converted;
    converted.reserve(text.size());
    for (size_t at = 0; at < text.size(); at += Piece) {
        converted += convert(std::string_view(text).substr(at, Piece));
        work.Progress(int64_t(at), int64_t(text.size()));
    }
    work.Progress(int64_t(text.size()), int64_t(text.size()));
    editor_.SetSelText(converted);
    editor_.SetSelStart(0);
}

void TConversions::OfferCodePageConversion() {
    const std::string_view text = editor_.TextRef();
    TDetection found;
    std::size_t lost = 0;
    {
        TBusyCursor busy(&window_);
        found = DetectCodePage(DetectionSample(text));
        if (OffersConversion(found))
            lost = lostInConversion(found.page, text);
    }
    if (!OffersConversion(found)) {
        HideCodePageBar();
        return;
    }
    BarCodePage = found.page;
    CodePageBar->ShowMessage(describe(strings_, found.page, lost), strings_.str("convert to win"),
                             strings_.str("keep as is"));
}

void TConversions::HideCodePageBar() {
    if (CodePageBar)
        CodePageBar->hide();
}

void TConversions::CodePageBarConvert() {
    const TConversion convert = ConversionToWin(BarCodePage);
    if (!convert)
        return;
    // The whole text, whatever is selected now.
    editor_.SetSelStart(0);
    editor_.SetSelLength(0);
    ConvertSelectionOrText(convert);
    editor_.setFocus();
}

void TConversions::Detect() {
    TDetection found;
    std::size_t lost = 0;
    {
        TBusyCursor busy(&window_);
        const bool whole = editor_.SelLength() == 0;
        const std::string selected = whole ? std::string() : editor_.SelText();
        const std::string_view bytes = whole ? std::string_view(editor_.TextRef()) : std::string_view(selected);
        found = DetectCodePage(DetectionSample(bytes));
        lost = lostInConversion(found.page, bytes);
    }
    const QString caption = strings_.str("code page");
    const TConversion convert = ConversionToWin(found.page);
    if (!convert) {
        const char *key = found.page == CodePage::Unknown ? "unknown code page" : "is win";
        application_.MessageBox(strings_.str(key), caption, mb::Ok | mb::IconInformation);
        return;
    }
    const QString question =
        describe(strings_, found.page, lost) + QLatin1Char(' ') + strings_.str("convert question");
    if (application_.MessageBox(question, caption, mb::YesNo | mb::IconQuestion) == mb::IdYes)
        ConvertSelectionOrText(convert);
}
