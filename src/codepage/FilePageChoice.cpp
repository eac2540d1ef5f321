#include "codepage/FilePageChoice.h"

#include "codepage/CodePageDetect.h"
#include "codepage/GarbleRepair.h"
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

const TFileCodePage &PageToTry(std::string_view bytes, const TFileCodePage *chosen, bool recognise) {
    if (chosen)
        return *chosen;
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
        const TDetection found = DetectCodePage(DetectionSample(bytes));
        if (OffersConversion(found))
            if (const TFileCodePage *page = FilePageOf(found.page)) {
                // Text garbled by a chain of wrong readings can look like
                // text in a page to the detector; where the repair search
                // names another chain, the file is read as Windows-1251 and
                // the bar offers the repair.
                const TRepair repair = FindRepair(bytes);
                if (!repair.found() || OnlyConverts(repair, found.page))
                    return *page;
            }
    }
    return Windows1251Page();
}
