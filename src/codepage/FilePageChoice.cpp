#include "codepage/FilePageChoice.h"

#include "codepage/CodePageDetect.h"
#include "codepage/GarbleRepair.h"

#include <utility>

namespace {

constexpr std::pair<CodePage, std::string_view> Keys[] = {
    {CodePage::Windows1251, "windows-1251"}, {CodePage::Cp866, "cp866"},
    {CodePage::Koi8r, "koi8-r"},             {CodePage::Utf8, "utf-8"},
    {CodePage::Iso88595, "iso-8859-5"},      {CodePage::MacCyrillic, "mac-cyrillic"},
    {CodePage::Ibm855, "ibm855"},
};

} // namespace

const TFileCodePage *FilePageOf(CodePage page) {
    if (page == CodePage::Windows1251)
        return nullptr;
    for (const auto &[codePage, key] : Keys)
        if (codePage == page)
            return FindFileCodePage(key);
    return nullptr;
}

CodePage CodePageOf(const TFileCodePage &page) {
    if (page.kind == TFileCodePage::Kind::Utf8)
        return CodePage::Utf8;
    for (const auto &[codePage, key] : Keys)
        if (key == page.key)
            return codePage;
    return CodePage::Windows1251;
}

const TFileCodePage &PageToTry(std::string_view bytes, const TFileCodePage *chosen, bool recognise) {
    if (chosen)
        return *chosen;
    if (recognise) {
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
