#include "codepage/CodePageDetect.h"

#include "codepage/EncaGuess.h"
#include "codepage/LetterShapes.h"
#include "codepage/Utf8.h"

#include <algorithm>

TDetection DetectCodePage(std::string_view bytes) {
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return {CodePage::Ascii, 1.0};

    // Russian text in a one-byte code page is almost never valid UTF-8 with
    // Cyrillic in it: its letters would each have to be followed by the
    // right number of bytes of 0x80 to 0xBF, signs in Windows-1251 and box
    // drawing in KOI8-R. Small CP866 letters are such bytes, though, so a few
    // CP866 words can pass for UTF-8 of other scripts: valid UTF-8 without
    // Cyrillic is UTF-8 only when no one-byte reading is clearly right.
    const TUtf8Scan utf8 = ScanUtf8(bytes);
    const bool validUtf8 = utf8.invalid == 0 && utf8.valid > 0;
    if (validUtf8 && utf8.cyrillic > 0)
        return {CodePage::Utf8, utf8.valid >= 2 ? 1.0 : 0.5};

    // A clear case by the shapes of the words comes first: the library
    // misreads a few of those in short runs (such as Windows-1251 text with
    // a capital Ц or Я, or CP866 in capitals, which it cannot place at all),
    // and it knows nothing of IBM855.
    const TShapeGuess shapes = GuessByLetterShapes(bytes);
    const CodePage library = EncaGuess(bytes);
    // A reading in capitals alone is the weakest kind of clear: CP866 box
    // drawing reads as capitals of the ISO page, for one. Without the library's
    // word it names no page, and against it no sure one.
    if (shapes.clear && shapes.plainLetters == 0 && library != shapes.page)
        return library == CodePage::Unknown ? TDetection{} : TDetection{shapes.page, 0.5};
    if (shapes.clear)
        return {shapes.page, library == shapes.page ? 1.0 : 0.9};
    if (validUtf8)
        return {CodePage::Utf8, 0.5};
    // Mac Cyrillic is still in the running only where it reads better than
    // Windows-1251 by its own bytes; the library, which tells them apart by
    // the frequencies of letters they share, cannot overrule that.
    if (shapes.page == CodePage::MacCyrillic && shapes.sound && !shapes.even)
        return {CodePage::MacCyrillic, 0.7};
    // Several readings look right: most often small letters in one code page
    // that read as capitals in another. The library's letter statistics tell
    // them apart well once there are enough letters; in short runs of
    // capitals it may take Windows-1251 for KOI8-R. Its answer counts only
    // among the pages that look right (or, when none is quite right, for the
    // least wrong one): anything else would name a page the text is not in.
    constexpr int enoughLetters = 60;
    if (std::find(shapes.tied.begin(), shapes.tied.end(), library) != shapes.tied.end())
        return {library, library == shapes.page && shapes.letters >= enoughLetters ? 0.9 : 0.7};
    // Without the library, the best reading stands only when it looks right
    // and is better by its words than every other; else we cannot tell.
    if (!shapes.sound || shapes.even)
        return {};
    return {shapes.page, 0.5};
}

bool OffersConversion(const TDetection &d) {
    return d.page != CodePage::Windows1251 && d.page != CodePage::Ascii && d.page != CodePage::Unknown &&
           d.confidence >= 0.9;
}

std::string_view DetectionSample(std::string_view text, std::size_t limit) {
    std::string unused; // a text in one piece needs no copy
    return DetectionSample(SplitText(text), unused, limit);
}

std::string_view DetectionSample(SplitText text, std::string &copy, std::size_t limit) {
    const std::size_t n = text.size();
    if (n <= limit)
        return text.joined(copy);
    const std::size_t split = text.first.size();
    const auto isHigh = [](char c) { return (unsigned char)c >= 0x80; };
    std::size_t high = static_cast<std::size_t>(std::find_if(text.first.begin(), text.first.end(), isHigh) -
                                                text.first.begin());
    if (high == split)
        high = split + static_cast<std::size_t>(std::find_if(text.second.begin(), text.second.end(), isHigh) -
                                                text.second.begin());
    if (high == n)
        return text.sub(0, limit).joined(copy);
    // Back to the start of its line.
    std::size_t lineStart = std::string_view::npos;
    if (high >= split) {
        const std::size_t k = text.second.find_last_of("\r\n", high - split);
        if (k != std::string_view::npos)
            lineStart = split + k;
    }
    if (lineStart == std::string_view::npos && split > 0)
        lineStart = text.first.find_last_of("\r\n", std::min(high, split - 1));
    std::size_t start = lineStart == std::string_view::npos ? 0 : lineStart + 1;
    start = std::min(start, n - limit);
    std::size_t end = start + limit;
    // Do not cut a UTF-8 sequence: step back over continuation bytes and
    // the lead byte they belong to.
    std::size_t back = end;
    while (back < n && back > start && end - back < 3 && ((unsigned char)text.at(back) & 0xC0) == 0x80)
        --back;
    if (back < end && ((unsigned char)text.at(back) & 0xC0) == 0xC0)
        end = back;
    return text.sub(start, end - start).joined(copy);
}
