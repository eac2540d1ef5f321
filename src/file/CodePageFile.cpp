/*
 * Reads a file through a filter that chooses a page and decodes the loaded bytes in place, and
 * saves by encoding the text before writing. The filter reports into a TPageLoad held by
 * LoadInPage. A refusal unwinds through the loader as an exception and ends there.
 */
#include "file/CodePageFile.h"

#include "text/TextDocument.h"

#include <string>

namespace {

// Thrown from the load's filter to leave the text as it was.
struct Refused {};

} // namespace

// The filter holds result by reference, so result must outlive it; choose is copied.
LoadFilter PageFilter(TPageLoad &result, const PageChooser &choose, bool fallBack) {
    return [&result, choose, fallBack](std::string &bytes, const TUtf8Census &census) {
        result.page = &PageAsFound(choose(bytes, census), bytes);
        result.unfit = DecodeInPlace(*result.page, bytes, &census); // bytes untouched when unfit
        if (!result.unfit) {
            if (DecodesAsItStands(*result.page))
                return Filtered::Kept;
            // Of UTF-8 with its mark, only the mark is taken off.
            const bool utf8 = result.page->kind == TFileCodePage::Kind::Utf8 && result.page->utf16 == Utf16Order::None;
            // MarkTaken lets loadDocument keep its line starts, moved 3 bytes back; Changed makes
            // it drop them.
            return utf8 ? Filtered::MarkTaken : Filtered::Changed;
        }
        // loadDocument runs the filter before the document adopts the bytes, so throwing here
        // leaves the old text.
        if (!fallBack)
            throw Refused{};
        // unfit stays set, which tells the caller that the chosen page was replaced.
        result.page = &Windows1251Page();
        return Filtered::Kept;
    };
}

TPageLoad LoadInPage(const std::function<void(const LoadFilter &)> &load, const PageChooser &choose, bool fallBack) {
    TPageLoad result;
    try {
        // Only Refused is swallowed; an EFileError passes on to the caller.
        load(PageFilter(result, choose, fallBack));
    } catch (const Refused &) {
    }
    return result;
}

TPageLoad LoadInPage(TextDocument &doc, const FilePath &path, int limit, const PageChooser &choose, bool fallBack,
                     const LoadProgress &progress) {
    const TPageLoad loaded = LoadInPage(
        [&](const LoadFilter &filter) { loadDocument(doc, path, limit, progress, filter); }, choose, fallBack);
    if (loaded.page)
        doc.setEncoding(EncodingOf(*loaded.page));
    return loaded;
}

TUnfit SaveInPage(const SplitText &text, TextEncoding encoding, const FilePath &path, const TFileCodePage &page,
                  const SaveProgress &progress) {
    const bool asItStands = encoding == TextEncoding::Utf8
                                ? page.kind == TFileCodePage::Kind::Utf8 && !page.byteOrderMark
                                : page.kind == TFileCodePage::Kind::Windows1251;
    if (asItStands) {
        SafeSave(path, {text.first, text.second}, progress); // the buffer as it stands, no copy
        return {};
    }
    std::string bytes;
    const TUnfit unfit = Encode(page, encoding, {text.first, text.second}, bytes);
    // Encoding is complete before SafeSave starts, so an unfit character leaves the existing file
    // alone.
    if (!unfit)
        SafeSave(path, {bytes}, progress);
    return unfit;
}
