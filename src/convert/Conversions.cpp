// Change case of the selection, the code-page conversions of the selection
// or, without one, the whole text, and the code pages beyond Windows-1251:
// the code-page bar shown when a file in another Russian code page is opened
// and Edit > Convert > Detect.

#include "convert/Conversions.h"

#include "convert/CaseForm.h"
#include "codepage/CaseTransform.h"
#include "convert/CodePageBar.h"
#include "convert/AsciiFileBar.h"
#include "convert/Utf8OfferBar.h"
#include "codepage/CodePageDetect.h"
#include "codepage/Convert.h"
#include "convert/ConvertTexts.h"
#include "codepage/FilePageChoice.h"
#include "codepage/Utf8.h"
#include "codepage/DocumentText.h"
#include "codepage/Utf8Case.h"
#include "codepage/Utf8Chars.h"
#include "codepage/Utf8Through1251.h"
#include "lang/UiStrings.h"
#include "codepage/Cp1251.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/BusyCursor.h"
#include "platform/LongWork.h"
#include "editor/RichEditEx.h"

#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <new>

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
std::size_t lostInConversion(CodePage page, SplitText bytes) {
    return page == CodePage::Utf8 ? ScanUtf8(bytes).unmappable : 0;
}

// The most of the first garbled line the repair question shows.
constexpr std::size_t PreviewLimit = 200;

// "Text in UTF-8 that was read as Windows-1251."
QString describeRepair(const TUiStrings &strings, const std::vector<TRecodeStep> &steps) {
    return DescribeGarble(strings, StoryOf(steps)) + QLatin1Char('.');
}

// What recognition and the repair's search read of a text: its bytes in a
// one-byte document; in a UTF-8 one, the Windows-1251 bytes of a sample of
// its characters (the commands work on those), kept in `copy`.
constexpr std::size_t Utf8SampleLimit = 4 * RepairSampleLimit;
std::string_view readingOf(TextEncoding encoding, SplitText text, std::string &copy) {
    if (encoding == TextEncoding::Windows1251)
        return text.second.empty() ? text.first : text.joined(copy);
    std::string sample;
    copy = Windows1251Reading(DetectionSample(text, sample, Utf8SampleLimit));
    return copy;
}

TRepair findRepair(TextEncoding encoding, SplitText text) {
    return encoding == TextEncoding::Windows1251 ? FindRepair(text) : FindUtf8Repair(text);
}

TDetection detect(TextEncoding encoding, SplitText text, std::size_t &lost) {
    std::string copy;
    const SplitText read = encoding == TextEncoding::Windows1251 ? text : SplitText(readingOf(encoding, text, copy));
    // The open's own decision: Detect names a page exactly when the open
    // would read a file of these bytes in it.
    const TDetection found = RecognisePage(read);
    lost = lostInConversion(found.page, read);
    return found;
}

// Whether a command of the selection or, without one, of the whole text
// works on the whole text: no selection, or one of all of it, which takes
// the same one-pass path.
bool onWholeText(const TRichEditEx &editor) {
    return editor.SelLength() == 0 || (editor.SelStart() == 0 && editor.SelLength() == editor.GetTextLen());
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
    Utf8OfferBar = new TUtf8OfferBar(area);
    layout->addWidget(Utf8OfferBar);
    AsciiFileBar = new TAsciiFileBar(area);
    layout->addWidget(AsciiFileBar);
    layout->addWidget(window_.takeCentralWidget());
    window_.setCentralWidget(area);
    CodePageBar->OnConvert = [this] {
        const int start = editor_.SelStart(), length = editor_.SelLength();
        try {
            switch (barAction_) {
            case BarAction::Convert:
                CodePageBarConvert();
                break;
            case BarAction::ReadAgain:
                if (OnReadAs)
                    OnReadAs(Windows1251Page());
                editor_.setFocus();
                break;
            case BarAction::Repair:
                CodePageBarRepair();
                break;
            }
        } catch (const std::bad_alloc &) {
            // Refused for want of memory, the text as it was: so is the
            // selection the command gave up.
            editor_.SetSelStart(start);
            editor_.SetSelLength(length);
            if (OnOutOfMemory)
                OnOutOfMemory();
        }
    };
    CodePageBar->OnKeep = [this] { editor_.setFocus(); };
    Utf8OfferBar->OnMakeUtf8 = [this](const QString &text) {
        try {
            if (OnMakeUtf8 && OnMakeUtf8())
                editor_.InsertIncoming(text);
        } catch (const std::bad_alloc &) {
            if (OnOutOfMemory)
                OnOutOfMemory();
        }
        editor_.setFocus();
    };
    Utf8OfferBar->OnQuestionMarks = [this](const QString &text) {
        try {
            editor_.InsertIncoming(text);
        } catch (const std::bad_alloc &) {
            if (OnOutOfMemory)
                OnOutOfMemory();
        }
        editor_.setFocus();
    };
}

void TConversions::OfferUtf8(const QString &text) { Utf8OfferBar->Offer(text, strings_); }

void TConversions::ChangeCase(TCForm &form) {
    editor_.SetHideSelection(false);
    const int start = editor_.SelStart();
    int length = editor_.SelLength();
    // The same range is selected again, also when the change is refused
    // for want of memory; in UTF-8 it covers the new bytes, which may be
    // more or fewer (ß becomes SS).
    const auto reselect = qScopeGuard([&] {
        editor_.SetHideSelection(true);
        editor_.SetSelStart(start);
        editor_.SetSelLength(length);
    });
    if (application_.dialogs().ShowModal(&form) == QDialog::Accepted) {
        TBusyCursor busy(&window_);
        const TextEncoding encoding = editor_.Encoding();
        if (encoding == TextEncoding::Utf8) {
            if (start == 0 && length == editor_.GetTextLen()) {
                // The whole text, in one pass over it where it lies.
                editor_.RewriteText([&](SplitText text, std::string &out) {
                    return utf8::changeCaseInto(form.Choice(), text, false, out);
                });
                length = editor_.GetTextLen();
                return;
            }
            // Title Case looks at the character before the selection as it stood.
            const SplitText text = editor_.TextHalves();
            const bool afterWord = WordCharBefore(encoding, text, size_t(start));
            std::string changed;
            utf8::changeCaseInto(form.Choice(), text.sub(size_t(start), size_t(length)), afterWord, changed);
            editor_.SetSelText(changed);
            length = static_cast<int>(changed.size());
            return;
        }
        // Title Case looks at the byte before the selection as it stood.
        const int before = editor_.ByteAt(start - 1);
        const codepages::ByteTable *table = CaseTable(form.Choice());
        if (table && start == 0 && length == editor_.GetTextLen())
            editor_.MapText(*table); // the whole text, in one pass
        else
            editor_.SetSelText(::ChangeCase(form.Choice(), editor_.SelText(), before));
    }
}

void TConversions::ConvertSelectionOrText(TConversion convert) {
    TLongWork work(&window_);
    if (editor_.Encoding() == TextEncoding::Utf8) {
        // Each character Windows-1251 holds goes through the conversion as
        // its byte; the others stay, and so does the document's UTF-8.
        const codepages::ByteTable *table = convert == &Utf8ToWin ? nullptr : ConversionTable(convert);
        if (table && onWholeText(editor_)) {
            // The whole text, in one pass over it where it lies.
            editor_.RewriteText([table](SplitText text, std::string &out) { return ConvertUtf8Into(text, *table, out); });
            return;
        }
        const std::string text = editor_.SelLength() == 0 ? editor_.Text() : editor_.SelText();
        replaceSelectionOrText(ConvertUtf8Text(text, convert));
        return;
    }
    const codepages::ByteTable *table = ConversionTable(convert);
    if (table && onWholeText(editor_)) {
        // The whole text through the table, in one pass (undo gives back
        // the selection); the caret goes to the start as after a selection.
        editor_.MapText(*table, work.Reporter());
        editor_.SetSelStart(0);
        return;
    }
    // The text goes in pieces and the progress shows between them; a piece
    // never ends inside a UTF-8 sequence (continuation bytes stay with
    // their lead), which a byte-wise conversion does not mind.
    const std::string text = onWholeText(editor_) ? editor_.Text() : editor_.SelText();
    constexpr size_t Piece = size_t(4) << 20;
    std::string converted;
    converted.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        size_t end = std::min(text.size(), at + Piece);
        size_t back = end;
        while (back < text.size() && back > at && end - back < 3 && (static_cast<unsigned char>(text[back]) & 0xC0) == 0x80)
            --back;
        if (back > at && back < end && (static_cast<unsigned char>(text[back]) & 0xC0) == 0xC0)
            end = back;
        converted += convert(std::string_view(text).substr(at, end - at));
        at = end;
        work.Progress(int64_t(at), int64_t(text.size()));
    }
    work.Progress(int64_t(text.size()), int64_t(text.size()));
    replaceSelectionOrText(converted);
}

TRepair TConversions::findRepair(std::string_view bytes) const {
    return ::findRepair(editor_.Encoding(), SplitText(bytes));
}

bool TConversions::repair(const std::vector<TRecodeStep> &steps, std::string_view bytes, std::string &out) const {
    if (editor_.Encoding() == TextEncoding::Utf8)
        return RepairUtf8Text(steps, bytes, out);
    return ApplyRepair(steps, bytes, out);
}

QString TConversions::shown(std::string_view bytes) const { return DecodeText(editor_.Encoding(), bytes); }

void TConversions::replaceSelectionOrText(const std::string &text) {
    const bool whole = onWholeText(editor_);
    const int caret = editor_.SelStart(), length = editor_.SelLength();
    if (whole)
        editor_.SelectAll();
    try {
        editor_.SetSelText(text);
    } catch (const std::bad_alloc &) {
        // Refused for want of memory, the text as it was: the caret or the
        // selection too.
        if (whole) {
            editor_.SetSelStart(caret);
            editor_.SetSelLength(length);
        }
        throw;
    }
    editor_.SetSelStart(0);
}

void TConversions::OfferCodePageConversion() {
    const SplitText text = editor_.TextHalves();
    TDetection found;
    std::size_t lost = 0;
    TRepair repair;
    {
        TBusyCursor busy(&window_);
        found = detect(editor_.Encoding(), text, lost);
        if (!OffersConversion(found))
            lost = 0;
        repair = ::findRepair(editor_.Encoding(), text);
    }
    // Text in no single page, or in one that would lose characters, or that
    // the detector takes for another page than the repair search finds, was
    // garbled by wrong readings: the bar offers their repair.
    if (repair.found() && (!OffersConversion(found) || lost > 0 || !OnlyConverts(repair, found.page))) {
        barAction_ = BarAction::Repair;
        barRepair_ = repair.steps;
        showBar([this, story = StoryOf(repair.steps)] {
            const QString shortText = ShortGarbleText(strings_, story);
            const QString whole = DescribeGarble(strings_, story) + QLatin1Char('.');
            return TBarTexts{shortText, strings_.str("repair"), shortText == whole ? QString() : whole};
        });
        return;
    }
    if (!OffersConversion(found)) {
        HideCodePageBar();
        return;
    }
    BarCodePage = found.page;
    barAction_ = BarAction::Convert;
    showBar([this, page = found.page, lost] {
        return TBarTexts{describe(strings_, page, lost), strings_.str("convert to win"), QString()};
    });
}

void TConversions::ShowOpenedPage(const TOpenedPage &opened) {
    switch (opened.how) {
    case TOpenedPage::How::Windows1251:
        // Plain ASCII: the search of the text for a byte above 0x7F that
        // the detector and the repair begin with would read all of it.
        if (opened.ascii)
            HideCodePageBar();
        else
            OfferCodePageConversion();
        return;
    case TOpenedPage::How::Chosen:
        HideCodePageBar();
        return;
    case TOpenedPage::How::Recognised:
        barAction_ = BarAction::ReadAgain;
        showBar([this, page = opened.page] {
            return TBarTexts{strings_.str("read in") + QLatin1Char(' ') + FilePageName(strings_, *page) +
                                 QLatin1Char('.'),
                             strings_.str("show as win"), QString()};
        });
        return;
    case TOpenedPage::How::NotLossless:
        break;
    }
    // The offer of a file read as Windows-1251 (converting the text in
    // place, or repairing it), with the reason it was not read in the page;
    // where the first character without a place stands is the tooltip's.
    OfferCodePageConversion();
    const TFileCodePage *wanted = opened.wanted;
    const TUnfit unfit = opened.unfit;
    std::function<TBarTexts()> offer;
    if (CodePageBar->isHidden() || (barAction_ == BarAction::Convert && BarCodePage == CodePageOf(*wanted))) {
        // The reason names the page the conversion is from: said once.
        barAction_ = BarAction::Convert;
        BarCodePage = CodePageOf(*wanted);
    } else {
        offer = barTexts_;
    }
    showBar([this, offer, wanted, unfit] {
        const QString why = UnfitCount(
            strings_, strings_.str("not read in") + QLatin1Char(' ') + FilePageName(strings_, *wanted) + QLatin1Char(':'),
            unfit, "no place in win");
        const QString where = UnfitPlace(strings_, unfit);
        if (!offer)
            return TBarTexts{why, strings_.str("convert to win"), where};
        TBarTexts texts = offer();
        texts.message += QLatin1Char(' ') + why;
        texts.detail = texts.detail.isEmpty() ? where : texts.detail + QLatin1Char('\n') + where;
        return texts;
    });
}

void TConversions::showBar(std::function<TBarTexts()> texts) {
    barTexts_ = std::move(texts);
    showBarTexts();
}

void TConversions::showBarTexts() {
    const TBarTexts texts = barTexts_();
    CodePageBar->ShowMessage(texts.message, texts.convert, strings_.str("keep as is"), texts.detail);
}

void TConversions::Retranslate() {
    if (CodePageBar && !CodePageBar->isHidden() && barTexts_)
        showBarTexts();
    Utf8OfferBar->Retranslate(strings_);
    AsciiFileBar->Retranslate(strings_);
}

void TConversions::HideCodePageBar() {
    if (CodePageBar)
        CodePageBar->hide();
}

void TConversions::TextEdited() {
    if (CodePageBar && !CodePageBar->isHidden())
        HideCodePageBar();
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

void TConversions::CodePageBarRepair() {
    // The whole text, whatever is selected now.
    editor_.SetSelStart(0);
    editor_.SetSelLength(0);
    std::string repaired;
    bool done = false;
    {
        TLongWork work(&window_);
        done = repair(barRepair_, editor_.TextRef(), repaired);
    }
    if (done)
        replaceSelectionOrText(repaired);
    else
        application_.MessageBox(strings_.str("nothing to repair"), strings_.str("code page"),
                                mb::Ok | mb::IconInformation);
    editor_.setFocus();
}

void TConversions::RepairGarbled() {
    const bool whole = onWholeText(editor_);
    const std::string selected = whole ? std::string() : editor_.SelText();
    const std::string_view bytes = whole ? std::string_view(editor_.TextRef()) : std::string_view(selected);
    TRepair found;
    std::string repaired;
    {
        TLongWork work(&window_);
        found = findRepair(bytes);
        // The search looked at a sample; the rest must repair as losslessly.
        if (found.found() && !repair(found.steps, bytes, repaired))
            found = {};
    }
    const QString caption = strings_.str("code page");
    if (!found.found()) {
        application_.MessageBox(strings_.str("nothing to repair"), caption, mb::Ok | mb::IconInformation);
        return;
    }
    const QString question = describeRepair(strings_, found.steps) + QLatin1Char(' ') +
                             strings_.str("repair question") + QStringLiteral("\n\n") +
                             shown(RepairedLine(bytes, repaired, PreviewLimit));
    if (application_.MessageBox(question, caption, mb::YesNo | mb::IconQuestion) != mb::IdYes)
        return;
    replaceSelectionOrText(repaired);
}

void TConversions::Detect() {
    TDetection found;
    std::size_t lost = 0;
    {
        TBusyCursor busy(&window_);
        const bool whole = editor_.SelLength() == 0;
        const std::string selected = whole ? std::string() : editor_.SelText();
        const SplitText bytes = whole ? editor_.TextHalves() : SplitText(selected);
        found = detect(editor_.Encoding(), bytes, lost);
    }
    const QString caption = strings_.str("code page");
    const TConversion convert = ConversionToWin(found.page);
    if (!convert) {
        const char *key = found.page == CodePage::Unknown ? "unknown code page" : "is win";
        application_.MessageBox(strings_.str(key), caption, mb::Ok | mb::IconInformation);
        return;
    }
    // A whole file that may be read again is better read in its page than
    // converted: nothing is lost, and the next save writes the page back.
    const TFileCodePage *filePage = FilePageOf(found.page);
    const bool whole = editor_.SelLength() == 0;
    // (In a UTF-8 document the page is that of its characters, not of the
    // file's bytes: those are converted.)
    if (whole && filePage && OnReadAs && CanReadAgain && CanReadAgain() &&
        editor_.Encoding() == TextEncoding::Windows1251) {
        const QString offer = describe(strings_, found.page, lost) + QLatin1Char(' ') +
                              strings_.str("read as question") + QLatin1Char(' ') +
                              FilePageName(strings_, *filePage) + QLatin1Char('?');
        if (application_.MessageBox(offer, caption, mb::YesNo | mb::IconQuestion) == mb::IdYes)
            OnReadAs(*filePage);
        return;
    }
    const QString question =
        describe(strings_, found.page, lost) + QLatin1Char(' ') + strings_.str("convert question");
    if (application_.MessageBox(question, caption, mb::YesNo | mb::IconQuestion) == mb::IdYes)
        ConvertSelectionOrText(convert);
}
