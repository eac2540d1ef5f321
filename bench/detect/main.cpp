// Accuracy of the code-page recognition on real Russian prose: the share of
// samples whose code page the open reads them in and Edit > Convert > Detect
// names, per code page and sample length, beside uchardet and libenca (with
// its own defaults); then how often text in Windows-1251 that is not Russian
// (Ukrainian, Bulgarian) and Western text (Windows-1252, ISO-8859-1) is taken
// for another Cyrillic page; then how often the code-page bar would appear
// for Windows-1251 and ASCII text (it never should).
//
//   quillery_detect_bench [fortunes dir] [ASCII prose file] [samples per cell]
//                         [LABEL=PAGE:PATH ...]
//   quillery_detect_bench --misses LENGTH ...   lists what the detector gets wrong
//
// Each LABEL=PAGE:PATH is a corpus of other text: PATH a fortune folder or a
// plain text file (paragraphs), PAGE windows-1251, windows-1252 or
// iso-8859-1.

#include "Corpus.h"
#include "OtherDetectors.h"

#include "codepage/CodePageDetect.h"
#include "codepage/EncaGuess.h"
#include "codepage/FilePageChoice.h"
#include "codepage/Utf8.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const CodePage kPages[] = {CodePage::Windows1251, CodePage::Koi8r,       CodePage::Cp866, CodePage::Iso88595,
                           CodePage::MacCyrillic, CodePage::Ibm855,      CodePage::Utf8};
constexpr int kPageCount = std::size(kPages);
const std::size_t kLengths[] = {8, 15, 30, 80, 300};

// What one would write without a library: UTF-8 if the bytes are valid
// UTF-8, else the one-byte code page in which most bytes are Russian
// letters, Windows-1251 on a tie.
CodePage naiveGuess(std::string_view bytes) {
    const TUtf8Scan scan = ScanUtf8(bytes);
    if (scan.invalid == 0 && scan.valid > 0)
        return CodePage::Utf8;
    int win = 0, koi = 0, dos = 0;
    for (const char c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        win += b >= 0xC0 || b == 0xA8 || b == 0xB8;
        koi += b >= 0xC0 || b == 0xA3 || b == 0xB3;
        dos += (b >= 0x80 && b <= 0xAF) || (b >= 0xE0 && b <= 0xF1);
    }
    if (dos > win && dos > koi)
        return CodePage::Cp866;
    if (koi > win)
        return CodePage::Koi8r;
    return CodePage::Windows1251;
}

std::string shown(const std::string &bytes) {
    std::string out;
    for (const unsigned char b : bytes) {
        char hex[8];
        if (b >= 0x20 && b < 0x7F)
            out += static_cast<char>(b);
        else {
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        }
    }
    return out;
}

std::string utf8(const std::u32string &text) {
    std::string out;
    Encode(text, CodePage::Utf8, out);
    return out;
}

// Whether bytes in page read as named give the same Windows-1251 text.
bool readsTheSame(const std::string &bytes, CodePage page, CodePage named) {
    const auto toWin = [&](CodePage p) {
        const TConversion convert = ConversionToWin(p);
        return convert ? convert(bytes) : bytes;
    };
    if (named == CodePage::Unknown || named == CodePage::Ascii || named == CodePage::Utf8 || page == CodePage::Utf8)
        return false;
    return toWin(page) == toWin(named);
}

struct Cell {
    int total = 0, open = 0, detector = 0, uchardet = 0, enca = 0, library = 0, naive = 0;
};

// The page the open reads the bytes in.
CodePage openedIn(std::string_view bytes) { return CodePageOf(*JudgeOpen(bytes).page); }

// A Cyrillic page other than Windows-1251: what text that is in Windows-1251
// or in a Western page must never be taken for.
bool wrongCyrillic(CodePage page) {
    return page == CodePage::Koi8r || page == CodePage::Cp866 || page == CodePage::Iso88595 ||
           page == CodePage::MacCyrillic || page == CodePage::Ibm855 || page == CodePage::Utf8;
}

struct Foreign {
    std::string label;
    CodePage page = CodePage::Unknown;
    std::vector<std::u32string> texts;
    bool cyrillic = false;
    int total[5] = {}, open[5] = {}, detector[5] = {}, uchardet[5] = {}, enca[5] = {};
};

bool hasHighByte(const std::string &bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return (unsigned char)c >= 0x80; });
}

double share(int part, int total) { return total ? 100.0 * part / total : 0; }

// For each length, the samples of each code page named as another (by
// column) or left unnamed ("?"), and the worst wrong name's share.
void printConfusions(const int (&confusions)[5][kPageCount][kPageCount + 1]) {
    static const char *const shortNames[] = {"1251", "KOI8", "866", "8859-5", "Mac", "855", "UTF-8"};
    for (int l = 0; l < 5; ++l) {
        std::printf("\nNamed as (rows: the text's code page), %zu chars:\n\n|      |", kLengths[l]);
        for (const char *name : shortNames)
            std::printf(" %s |", name);
        std::printf(" ? |\n|---|");
        for (int q = 0; q <= kPageCount; ++q)
            std::printf("---|");
        std::printf("\n");
        int worst = 0, total = 0;
        for (int p = 0; p < kPageCount; ++p) {
            std::printf("| %s |", shortNames[p]);
            total = 0;
            for (int q = 0; q <= kPageCount; ++q)
                total += confusions[l][p][q];
            for (int q = 0; q <= kPageCount; ++q) {
                std::printf(" %d |", confusions[l][p][q]);
                if (q != p && q < kPageCount)
                    worst = std::max(worst, confusions[l][p][q]);
            }
            std::printf("\n");
        }
        std::printf("Worst wrong name: %.2f%%\n", share(worst, total));
    }
}

} // namespace

int main(int argc, char **argv) {
    std::size_t missesAt = 0;
    if (argc >= 3 && std::strcmp(argv[1], "--misses") == 0) {
        missesAt = std::strtoul(argv[2], nullptr, 10);
        argv += 2;
        argc -= 2;
    }
    const std::string fortunes = argc > 1 ? argv[1] : "/usr/share/games/fortunes/ru";
    const std::string asciiProse = argc > 2 ? argv[2] : "/usr/share/common-licenses/GPL-3";
    const int perCell = argc > 3 ? std::atoi(argv[3]) : 5000;
    std::vector<Foreign> foreign;
    for (int a = 4; a < argc; ++a) {
        const std::string spec = argv[a];
        const auto eq = spec.find('='), colon = spec.find(':');
        if (eq == std::string::npos || colon == std::string::npos || colon < eq) {
            std::fprintf(stderr, "not LABEL=PAGE:PATH: %s\n", spec.c_str());
            return 1;
        }
        Foreign f;
        f.label = spec.substr(0, eq);
        const std::string page = spec.substr(eq + 1, colon - eq - 1), path = spec.substr(colon + 1);
        f.page = page == "windows-1251"   ? CodePage::Windows1251
                 : page == "windows-1252" ? CodePage::Windows1252
                 : page == "iso-8859-1"   ? CodePage::Latin1
                                          : CodePage::Unknown;
        f.cyrillic = f.page == CodePage::Windows1251;
        f.texts = ReadFortunes(path);
        if (f.texts.empty())
            f.texts = ReadParagraphs(path);
        if (f.page == CodePage::Unknown || f.texts.empty()) {
            std::fprintf(stderr, "no corpus or no such page: %s\n", spec.c_str());
            return 1;
        }
        foreign.push_back(std::move(f));
    }

    const auto russian = ReadFortunes(fortunes);
    const auto english = ReadParagraphs(asciiProse);
    if (russian.empty() || english.empty()) {
        std::fprintf(stderr, "no corpus: %s, %s\n", fortunes.c_str(), asciiProse.c_str());
        return 1;
    }

    std::mt19937 rng(1251);
    Cell cells[kPageCount][5];
    // confusions[l][p][q]: samples in page p named q; q == kPageCount: cannot tell.
    int confusions[5][kPageCount][kPageCount + 1] = {};
    int sameReading[kPageCount][5] = {};
    int falseAlarms[2][5] = {}, checked[2][5] = {};
    for (int l = 0; l < 5; ++l) {
        const std::size_t length = kLengths[l];
        for (int n = 0; n < perCell;) {
            const std::u32string sample = DrawSample(russian, length, true, rng);
            std::string encoded[kPageCount];
            bool ok = !sample.empty();
            for (int p = 0; p < kPageCount && ok; ++p)
                ok = Encode(sample, kPages[p], encoded[p]);
            if (!ok)
                continue; // a character one of the code pages lacks
            ++n;
            for (int p = 0; p < kPageCount; ++p) {
                TDetection found = RecognisePage(encoded[p]);
                CodePage opened = openedIn(encoded[p]), uchardet = UchardetGuess(encoded[p]),
                         enca = EncaDefaultGuess(encoded[p]);
                for (CodePage *other : {&opened, &uchardet, &enca})
                    if (*other != kPages[p] && readsTheSame(encoded[p], kPages[p], *other))
                        *other = kPages[p];
                // A page that reads the text exactly as its own page does
                // (Mac Cyrillic small letters as Windows-1251, its capitals
                // as CP866) is as good a name: nothing tells them apart.
                if (found.page != kPages[p] && readsTheSame(encoded[p], kPages[p], found.page)) {
                    ++sameReading[p][l];
                    found.page = kPages[p];
                }
                const auto named = std::find(std::begin(kPages), std::end(kPages), found.page) - std::begin(kPages);
                ++confusions[l][p][named];
                Cell &cell = cells[p][l];
                ++cell.total;
                cell.detector += found.page == kPages[p];
                cell.open += opened == kPages[p];
                cell.uchardet += uchardet == kPages[p];
                cell.enca += enca == kPages[p];
                cell.library += EncaGuess(encoded[p]) == kPages[p];
                cell.naive += naiveGuess(encoded[p]) == kPages[p];
                if (length == missesAt && (found.page != kPages[p] || opened != kPages[p]))
                    std::printf("%-12s -> %-12s open %-12s %.2f  %s  [%s]\n", CodePageName(kPages[p]).data(),
                                CodePageName(found.page).data(), CodePageName(opened).data(), found.confidence,
                                utf8(sample).c_str(), shown(encoded[p]).c_str());
            }
            ++checked[0][l];
            falseAlarms[0][l] += OffersConversion(DetectCodePage(encoded[0]));

            std::string ascii;
            const std::u32string plain = DrawSample(english, length, false, rng);
            if (!plain.empty() && Encode(plain, CodePage::Ascii, ascii)) {
                ++checked[1][l];
                falseAlarms[1][l] += OffersConversion(DetectCodePage(ascii));
            }
        }
    }
    // Text that is not Russian, or not Cyrillic at all.
    for (Foreign &f : foreign)
        for (int l = 0; l < 5; ++l)
            for (int n = 0, tries = 0; n < perCell && tries < 100 * perCell; ++tries) {
                const std::u32string sample = DrawSample(f.texts, kLengths[l], f.cyrillic, rng);
                std::string bytes;
                if (sample.empty() || !Encode(sample, f.page, bytes) || !hasHighByte(bytes))
                    continue;
                ++n;
                ++f.total[l];
                const CodePage opened = openedIn(bytes), named = RecognisePage(bytes).page;
                f.open[l] += wrongCyrillic(opened);
                f.detector[l] += wrongCyrillic(named);
                f.uchardet[l] += wrongCyrillic(UchardetGuess(bytes));
                f.enca[l] += wrongCyrillic(EncaDefaultGuess(bytes));
                if (kLengths[l] == missesAt && (wrongCyrillic(opened) || wrongCyrillic(named)))
                    std::printf("%-12s -> %-12s open %-12s  %s  [%s]\n", f.label.c_str(), CodePageName(named).data(),
                                CodePageName(opened).data(), utf8(sample).c_str(), shown(bytes).c_str());
            }
    if (missesAt)
        return 0;

    std::printf("Share read right, %%: open / Detect (uchardet, enca); %d samples a cell\n\n", perCell);
    std::printf("| code page    |");
    for (const std::size_t length : kLengths)
        std::printf(" %zu chars |", length);
    std::printf("\n|---|---|---|---|---|---|\n");
    for (int p = 0; p < kPageCount; ++p) {
        std::printf("| %-12s |", CodePageName(kPages[p]).data());
        for (int l = 0; l < 5; ++l) {
            const Cell &c = cells[p][l];
            std::printf(" %5.1f / %5.1f (%5.1f, %5.1f) |", share(c.open, c.total), share(c.detector, c.total),
                        share(c.uchardet, c.total), share(c.enca, c.total));
        }
        std::printf("\n");
    }
    std::printf("\nThe detector's library alone as it configures it (naive guess):\n\n| code page    |");
    for (const std::size_t length : kLengths)
        std::printf(" %zu chars |", length);
    std::printf("\n|---|---|---|---|---|---|\n");
    for (int p = 0; p < kPageCount; ++p) {
        std::printf("| %-12s |", CodePageName(kPages[p]).data());
        for (int l = 0; l < 5; ++l)
            std::printf(" %5.1f (%5.1f) |", share(cells[p][l].library, cells[p][l].total),
                        share(cells[p][l].naive, cells[p][l].total));
        std::printf("\n");
    }
    int wrongFromThirty = 0;
    if (!foreign.empty()) {
        std::printf("\nTaken for another Cyrillic page, %%: open / Detect (uchardet, enca):\n\n| text |");
        for (const std::size_t length : kLengths)
            std::printf(" %zu chars |", length);
        std::printf("\n|---|---|---|---|---|---|\n");
        for (const Foreign &f : foreign) {
            std::printf("| %s |", f.label.c_str());
            for (int l = 0; l < 5; ++l) {
                std::printf(" %5.2f / %5.2f (%5.2f, %5.2f) |", share(f.open[l], f.total[l]),
                            share(f.detector[l], f.total[l]), share(f.uchardet[l], f.total[l]),
                            share(f.enca[l], f.total[l]));
                if (l >= 2 && (share(f.open[l], f.total[l]) > 1.0 || share(f.detector[l], f.total[l]) > 1.0))
                    ++wrongFromThirty;
            }
            std::printf("\n");
        }
    }
    std::printf("\nMisnamed by the detector, of %d samples a code page:", perCell);
    for (int l = 0; l < 5; ++l) {
        int misses = 0;
        for (int p = 0; p < kPageCount; ++p)
            misses += cells[p][l].total - cells[p][l].detector;
        std::printf(" %zu chars %d;", kLengths[l], misses);
    }
    std::printf("\n");

    printConfusions(confusions);
    std::printf("\nNamed a page that reads them the same (counted right above):");
    for (int p = 0; p < kPageCount; ++p)
        for (int l = 0; l < 5; ++l)
            if (sameReading[p][l])
                std::printf(" %s %zu chars %d;", CodePageName(kPages[p]).data(), kLengths[l], sameReading[p][l]);
    std::printf("\n");

    std::printf("\nCode-page bar shown (false alarms), of samples checked:\n\n");
    std::printf("| text         |");
    for (const std::size_t length : kLengths)
        std::printf(" %zu chars |", length);
    std::printf("\n|---|---|---|---|---|---|\n");
    const char *names[2] = {"Windows-1251", "ASCII"};
    for (int k = 0; k < 2; ++k) {
        std::printf("| %-12s |", names[k]);
        for (int l = 0; l < 5; ++l)
            std::printf(" %d of %d |", falseAlarms[k][l], checked[k][l]);
        std::printf("\n");
    }
    int longAlarms = 0;
    for (int k = 0; k < 2; ++k)
        for (int l = 2; l < 5; ++l)
            longAlarms += falseAlarms[k][l];
    if (wrongFromThirty)
        std::printf("\n%d cells of other text over 1%% from 30 characters on\n", wrongFromThirty);
    return longAlarms == 0 && wrongFromThirty == 0 ? 0 : 2;
}
