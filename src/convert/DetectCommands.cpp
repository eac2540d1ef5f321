// Code pages beyond Windows-1251: the code-page bar shown when a file in
// another Russian code page is opened, Edit > Convert > Detect, and the two
// UTF-8 conversions.

#include "shell/Main.h"

#include "convert/CodePageBar.h"
#include "convert/CodePageDetect.h"
#include "convert/ConvertTexts.h"
#include "convert/Utf8.h"
#include "platform/Application.h"
#include "platform/BusyCursor.h"
#include "platform/editor/RichEditEx.h"

#include <QVBoxLayout>

namespace {

// "The text looks like KOI8-R." and, when converting loses characters,
// " 3 characters would become "?".".
QString describe(const TUiStrings &strings, CodePage page, std::size_t lost) {
    // The full stop closes the first sentence here, so the loss count and Detect's question can
    // each follow after a blank.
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

void TForm1::EditConvertUtf8ToWinExecute() { ConvertSelectionOrText(Utf8ToWin); }
void TForm1::EditConvertToUtf8Execute() { ConvertSelectionOrText(WinToUtf8); }

// Needs the editor to be the central widget already, since that widget is moved under the bar.
void TForm1::CreateCodePageBar() {
    // The bar stands above the editor in the window's central area.
    auto *area = new QWidget(this);
    area->setObjectName(QStringLiteral("EditorArea"));
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CodePageBar = new TCodePageBar(area);
    layout->addWidget(CodePageBar);
    // The editor is taken out before the new area goes in, because setCentralWidget deletes the
    // widget it replaces. The layout then makes the editor a child of the area.
    layout->addWidget(takeCentralWidget());
    setCentralWidget(area);
    CodePageBar->OnConvert = [this] { CodePageBarConvert(); };
    CodePageBar->OnKeep = [this] { RichEdit->setFocus(); };
}

void TForm1::OfferCodePageConversion() {
    const std::string_view text = RichEdit->TextRef();
    TDetection found;
    std::size_t lost = 0;
    {
        TBusyCursor busy(this);
        // The page is judged from a sample, but the loss is counted over the whole text, so the
        // number shown is the full one. That scan is skipped when nothing will be offered.
        found = DetectCodePage(DetectionSample(text));
        if (OffersConversion(found))
            lost = lostInConversion(found.page, text);
    }
    // Hiding also clears away an offer left from an earlier text.
    if (!OffersConversion(found)) {
        HideCodePageBar();
        return;
    }
    // CodePageBarConvert reads this when the button is pressed, so it has to be the page the
    // message names.
    BarCodePage = found.page;
    CodePageBar->ShowMessage(describe(UiStrings, found.page, lost), UiStrings.str("convert to win"),
                             UiStrings.str("keep as is"));
}

void TForm1::HideCodePageBar() {
    if (CodePageBar)
        CodePageBar->hide();
}

void TForm1::CodePageBarConvert() {
    const TConversion convert = ConversionToWin(BarCodePage);
    if (!convert)
        return;
    // The whole text, whatever is selected now.
    RichEdit->SetSelStart(0);
    // An empty selection makes ConvertSelectionOrText select everything; with five characters
    // still selected, only those would be converted.
    RichEdit->SetSelLength(0);
    ConvertSelectionOrText(convert);
    RichEdit->setFocus();
}

void TForm1::EditConvertDetectExecute() {
    TDetection found;
    std::size_t lost = 0;
    {
        // The busy cursor lives only in this block, so it is gone before a message box waits for
        // the user.
        TBusyCursor busy(this);
        const bool whole = RichEdit->SelLength() == 0;
        // The selection is copied into a string that outlives the view of it below; the whole text
        // is viewed in place, without a copy.
        const std::string selected = whole ? std::string() : RichEdit->SelText();
        const std::string_view bytes = whole ? std::string_view(RichEdit->TextRef()) : std::string_view(selected);
        found = DetectCodePage(DetectionSample(bytes));
        lost = lostInConversion(found.page, bytes);
    }
    const QString caption = UiStrings.str("code page");
    // No conversion means either an unknown page or one reported as needing none, and the two get
    // different messages.
    const TConversion convert = ConversionToWin(found.page);
    if (!convert) {
        const char *key = found.page == CodePage::Unknown ? "unknown code page" : "is win";
        Application.MessageBox(UiStrings.str(key), caption, mb::Ok | mb::IconInformation);
        return;
    }
    const QString question = describe(UiStrings, found.page, lost) + QLatin1Char(' ') + UiStrings.str("convert question");
    // The selection is not touched between the detection and this point, so the conversion takes
    // the same range that was examined.
    if (Application.MessageBox(question, caption, mb::YesNo | mb::IconQuestion) == mb::IdYes)
        ConvertSelectionOrText(convert);
}
