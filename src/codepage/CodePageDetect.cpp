#include "codepage/CodePageDetect.h"

#include "codepage/EncaGuess.h"
#include "codepage/LetterPairs.h"
#include "codepage/LetterShapes.h"
#include "codepage/Utf8.h"

#include <algorithm>
#include <string>

namespace {

// Western text: most of its bytes above 0x7F stand inside Latin words, or
// its Latin letters far outnumber the letters any Cyrillic reading finds
// ("» valeur" has one: a capital Л in the ISO page).
bool looksWestern(std::string_view bytes, int cyrillicLetters) {
    const TLatinContext latin = LatinContext(bytes);
    return latin.inLatinWords * 2 >= latin.high || latin.latinLetters > 4 * cyrillicLetters;
}

// The page among the tied readings whose letter pairs are the most Russian,
// and by how much (tenths of a natural log) over the next; Unknown when the
// readings have no letters.
struct TPairWinner {
    CodePage page = CodePage::Unknown;
    std::int64_t margin = 0;
};
TPairWinner byLetterPairs(std::string_view bytes, const std::vector<CodePage> &pages) {
    TPairWinner winner;
    std::int64_t best = 0, second = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const TConversion convert = ConversionToWin(pages[i]);
        const std::int64_t score = LetterPairScore(convert ? convert(bytes) : std::string(bytes));
        if (i == 0 || score > best) {
            second = i == 0 ? score : best;
            best = score;
            winner.page = pages[i];
        } else if (i == 1 || score > second) {
            second = score;
        }
    }
    winner.margin = pages.size() > 1 ? best - second : 0;
    return winner;
}

// Whether the letter pairs of the bytes read in page could be Russian at
// all. Prose averages about -3.2 natural logs a letter and letters swapped
// for others about -5.5, but a short run of real words can sink to -5.8
// ("все жрёт и жрёт"); "кБ" read as "Йа" in KOI8-R scores -9.2.
bool russianPairs(std::string_view bytes, CodePage page, int letters) {
    constexpr int swappedPairs = -75; // tenths of a natural log a letter
    const TConversion convert = ConversionToWin(page);
    return letters > 0 && LetterPairScore(convert ? convert(bytes) : std::string(bytes)) >= swappedPairs * letters;
}

} // namespace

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
    // Text in a Western page is in none of ours: no reading of it is named,
    // or its accents would become Cyrillic letters ("numéros" as "numИros").
    if (looksWestern(bytes, shapes.letters))
        return validUtf8 ? TDetection{CodePage::Utf8, 0.5} : TDetection{};
    // Ukrainian or Belarusian text in Windows-1251: sound in it, with words
    // in small letters that hold і, ї, є, ґ or ў. Read in KOI8-R its small
    // letters become capitals (і a capital Ё) that can look as sound, and
    // the library, which knows Russian only, may prefer them.
    const TShapeReading windows = ReadOtherLanguages(bytes);
    // A word in mixed case such as "кБ" does not undo that.
    // Nor does it stand against a reading whose letter pairs are more
    // Russian: the ISO page's capitals read as і, є and ґ there.
    if (windows.odd == 0 && windows.otherLanguageWords > 0 &&
        (windows.nearlySound() || windows.broken <= windows.otherLanguageWords) &&
        (shapes.page == CodePage::Windows1251 || shapes.page == CodePage::Unknown ||
         byLetterPairs(bytes, {CodePage::Windows1251, shapes.page}).page == CodePage::Windows1251))
        return {CodePage::Windows1251, shapes.page == CodePage::Windows1251 ? 1.0 : 0.9};
    const CodePage library = EncaGuess(bytes);
    // A reading in capitals alone is the weakest kind of clear: CP866 box
    // drawing reads as capitals of the ISO page, for one. Without the library's
    // word it names no page, and against it no sure one.
    if (shapes.clear && shapes.plainLetters == 0 && library != shapes.page)
        return library == CodePage::Unknown ? TDetection{} : TDetection{shapes.page, 0.5};
    // A clear reading whose letter pairs Russian does not write is no
    // Russian text: "кБ" in a table of sizes reads as a lone "Йа" in KOI8-R.
    if (shapes.clear && shapes.page != CodePage::Windows1251 && !russianPairs(bytes, shapes.page, shapes.letters))
        return library == shapes.page ? TDetection{shapes.page, 0.7} : TDetection{};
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
    // The letter pairs settle most of the rest: in small letters read as
    // capitals of another page, "ст" and "но" become pairs Russian seldom
    // writes. Where the shapes (which prefer words in small letters), the
    // library and the pairs all name the same page, the answer is sure.
    // Measured on 1000 samples a length of the fortunes, a margin of 0, 20,
    // 40 and 60 read 97.8, 97.4, 96.4 and 95.0% of 8-letter KOI8-R text
    // right on open, and took Windows-1251 text for another page at no
    // length with any of them: 20, about seven to one, keeps a margin for
    // texts the fortunes do not hold.
    constexpr int enoughLetters = 60;
    if (std::find(shapes.tied.begin(), shapes.tied.end(), library) != shapes.tied.end()) {
        const TPairWinner pairs = byLetterPairs(bytes, shapes.tied);
        // As good by the shapes as their first choice: KOI8-R and the ISO page
        // read the ISO page's small letters as small letters alike.
        const bool asGood =
            !BetterShape(ReadLetterShapes(bytes, shapes.page), ReadLetterShapes(bytes, library));
        // Initials alone ("Л. Н.") have no pairs to tell by.
        constexpr int fewestLetters = 4;
        const bool agreed = asGood && pairs.page == library && shapes.letters >= fewestLetters;
        return {library, agreed && (shapes.letters >= enoughLetters || pairs.margin >= SurePairMargin) ? 0.9 : 0.7};
    }
    // The library names none of them (it knows no IBM855, and few letters
    // of Mac Cyrillic): the shapes' choice stands when the pairs make it too.
    if (shapes.sound && shapes.tied.size() > 1) {
        const TPairWinner pairs = byLetterPairs(bytes, shapes.tied);
        if (pairs.page == shapes.page && pairs.margin >= SurePairMargin)
            return {shapes.page, 0.9};
    }
    // Without the library, the best reading stands only when it looks right
    // and is better by its words than every other; else we cannot tell.
    if (!shapes.sound || shapes.even)
        return {};
    return {shapes.page, 0.5};
}

bool IsSure(const TDetection &d) { return d.page != CodePage::Unknown && d.confidence >= SureConfidence; }

TDetection SureDetection(std::string_view bytes) {
    // Windows-1251 is what the open reads a file in when it is not sure of
    // another page: an answer of it, sure or not, is the open's.
    const TDetection d = DetectCodePage(bytes);
    return IsSure(d) || d.page == CodePage::Windows1251 ? d : TDetection{CodePage::Unknown, d.confidence};
}

bool OffersConversion(const TDetection &d) {
    return d.page != CodePage::Windows1251 && d.page != CodePage::Ascii && IsSure(d);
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
