#include "codepage/FilePageChoice.h"

#include "codepage/CodePageDetect.h"
#include "codepage/GarbleRepair.h"
#include "codepage/LetterPairs.h"
#include "codepage/LetterShapes.h"
#include "codepage/Utf8.h"
#include "codepage/Utf8Sequence.h"

const TFileCodePage *FilePageOf(CodePage page) {
    if (page == CodePage::Windows1251)
        return nullptr;
    for (const TFileCodePage *file : FileCodePages())
        if (file->page == page && file->utf16 == Utf16Order::None)
            return file;
    return nullptr;
}

CodePage CodePageOf(const TFileCodePage &page) { return page.page; }

namespace {

// Whether the bytes, converted from page, read at least as well as what the
// repair makes of them: sound words whose letter pairs are as likely (the
// pairs know no case, so "ВТОРОЙ З" and the "второй з" a swap of case by
// KOI8-R makes of it score alike, and the page stands).
bool readsAsWellAsRepaired(std::string_view sample, const TFileCodePage &filePage, const TRepair &repair) {
    const CodePage page = filePage.page;
    const TConversion convert = ConversionToWin(page);
    std::string repaired;
    // A page that cannot hold the text is no reading of it.
    if (!convert || CheckLossless(PageAsFound(filePage, sample), sample) || !ApplyRepair(repair.steps, sample, repaired))
        return false;
    const std::string converted = convert(sample);
    const TShapeReading asConverted = ReadLetterShapes(converted, CodePage::Windows1251);
    const TShapeReading asRepaired = ReadLetterShapes(repaired, CodePage::Windows1251);
    if (asConverted.letters == 0 || asRepaired.letters == 0 || !asConverted.nearlySound())
        return false;
    // Sound words decoded from UTF-8 are no accident of a wrong reading:
    // UTF-8 garbled by one shows signs and broken words ("РџСЂРёРІРµС‚").
    if (page == CodePage::Utf8)
        return true;
    // Per letter, cross-multiplied: both counts are positive.
    return LetterPairScore(converted) * asRepaired.letters >= LetterPairScore(repaired) * asConverted.letters;
}

} // namespace

TDetection RecognisePage(SplitText text) {
    std::string copy;
    const std::string_view sample = DetectionSample(text, copy);
    const TDetection found = SureDetection(sample);
    const TFileCodePage *page = OffersConversion(found) ? FilePageOf(found.page) : nullptr;
    if (!page)
        return found;
    // Text garbled by a chain of wrong readings can look like text in a
    // page to the detector; where the repair search names another chain,
    // the text is kept as Windows-1251 and the bar offers the repair. Text
    // that reads as well once converted from the page is not garbled,
    // whatever else a search in a short run finds.
    const TRepair repair = FindRepair(text);
    if (!repair.found() || OnlyConverts(repair, found.page) || readsAsWellAsRepaired(sample, *page, repair))
        return found;
    return {CodePage::Unknown, found.confidence};
}

const TFileCodePage &PageToTry(std::string_view bytes, const TFileCodePage *chosen, bool recognise,
                               const TUtf8Census *census) {
    if (chosen)
        return *chosen;
    // ASCII alone has no mark and no UTF-8 character, and the detector names
    // it ASCII, which no other page reads: the sample would be the whole
    // file searched for a byte above 0x7F.
    if (census && census->ascii())
        return Windows1251Page();
    // UTF-16 with its mark, when the rest of the file is UTF-16 too.
    for (const TFileCodePage *page : FileCodePages())
        if (page->utf16 != Utf16Order::None && !CheckLossless(*page, bytes))
            return *page;
    // A file that is UTF-8 through and through is a UTF-8 document, whatever
    // its characters and whether or not pages are recognised.
    // The sample starts at the first byte above 0x7F: when it holds a UTF-8
    // character and nothing else, the file is tried as UTF-8 (the open's
    // check of the whole file, one pass, says whether it is).
    const TUtf8Scan sample = ScanUtf8(DetectionSample(bytes));
    if (sample.invalid == 0 && (sample.valid > 0 || bytes.starts_with(utf8::ByteOrderMark)))
        return *FilePageOf(CodePage::Utf8);
    if (recognise) {
        // Mostly UTF-8, a stray byte here and there (text cut and pasted
        // together): read as UTF-8, the stray bytes kept as they are. Text
        // in a one-byte page makes almost no valid sequence.
        if (sample.valid >= 16 && sample.invalid * 8 <= sample.valid)
            return *FilePageOf(CodePage::Utf8);
        if (const TFileCodePage *page = FilePageOf(RecognisePage(bytes).page))
            return *page;
    }
    return Windows1251Page();
}

TOpenVerdict JudgeOpen(std::string_view bytes) {
    TOpenVerdict verdict;
    const TFileCodePage &tried = PageAsFound(PageToTry(bytes, nullptr, true), bytes);
    if (tried.kind != TFileCodePage::Kind::Windows1251) {
        const TUnfit unfit = CheckLossless(tried, bytes);
        if (!unfit) {
            verdict.what = TOpenVerdict::What::Recognised;
            verdict.page = &tried;
            return verdict;
        }
        verdict.what = TOpenVerdict::What::NotLossless;
        verdict.wanted = &tried;
        verdict.unfit = unfit;
    }
    // Read as Windows-1251: the bar offers a repair where the search names
    // a chain that is more than the conversion the detector would offer.
    const TRepair repair = FindRepair(bytes);
    if (repair.found()) {
        const TDetection found = DetectCodePage(DetectionSample(bytes));
        const bool converts = OffersConversion(found) && OnlyConverts(repair, found.page);
        if (!converts || verdict.what == TOpenVerdict::What::NotLossless) {
            verdict.what = TOpenVerdict::What::Garbled;
            verdict.repair = repair.steps;
        }
    }
    return verdict;
}
