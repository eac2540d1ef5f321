// Accuracy of the repair of garbled text on real Russian prose: for chains
// of one, two and three wrong readings made with iconv, how often the search
// names the right repair (the repaired sample is the Windows-1251 text
// again), how often a wrong one, and how often it finds something in clean
// Windows-1251 and ASCII text (it never should). Then the search's time on
// 64 KB of prose, clean and garbled, beside a floor: one re-encoding pass
// over the same bytes, the least a repair of them costs.
//
//   quillery_repair_bench [fortunes dir] [ASCII prose file] [samples per cell]

#include "../detect/Corpus.h"

#include "codepage/FilePageChoice.h"
#include "codepage/GarbleRepair.h"

#include "codepage/Recode.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using P = CodePage;

// A wrong reading: the bytes read in readAs, saved in savedAs.
struct Reading {
    P readAs, savedAs;
};

struct Chain {
    const char *name;
    P original;
    std::vector<Reading> readings; // the editor then reads the last as Windows-1251
};

const Chain kChains[] = {
    {"UTF-8 read as 1251", P::Utf8, {}},
    {"DOS read as 1251", P::Cp866, {}},
    {"KOI8-R read as 1251", P::Koi8r, {}},
    {"1251 read as KOI8-R", P::Windows1251, {{P::Koi8r, P::Windows1251}}},
    {"1251 read as 1252, UTF-8", P::Windows1251, {{P::Windows1252, P::Utf8}}},
    {"UTF-8 read as KOI8-R, UTF-8", P::Utf8, {{P::Koi8r, P::Utf8}}},
    {"UTF-8 read as 1251, UTF-8", P::Utf8, {{P::Windows1251, P::Utf8}}},
    {"DOS read as 1251, UTF-8", P::Cp866, {{P::Windows1251, P::Utf8}}},
    {"1251 as 1252, UTF-8, as 1251, UTF-8", P::Windows1251, {{P::Windows1252, P::Utf8}, {P::Windows1251, P::Utf8}}},
    {"UTF-8 as 1252, UTF-8, as 1251, UTF-8", P::Utf8, {{P::Windows1252, P::Utf8}, {P::Windows1251, P::Utf8}}},
    {"DOS as 1251, UTF-8, as 1252, UTF-8", P::Cp866, {{P::Windows1251, P::Utf8}, {P::Windows1252, P::Utf8}}},
};
const std::size_t kLengths[] = {8, 15, 30, 80, 300};

// The repair steps a chain needs: one for each reading, and one more when
// the text was not in Windows-1251 to begin with.
std::size_t stepsOf(const Chain &c) { return c.readings.size() + (c.original != P::Windows1251); }

bool garble(const std::u32string &sample, const Chain &chain, std::string &truth, std::string &garbled) {
    if (!Encode(sample, P::Windows1251, truth) || !Encode(sample, chain.original, garbled))
        return false;
    for (const Reading &r : chain.readings) {
        std::string next;
        if (!Transcode(garbled, r.readAs, r.savedAs, next))
            return false;
        garbled = next;
    }
    return true;
}

struct Cell {
    int total = 0, right = 0, wrong = 0;
};

double share(int part, int total) { return total ? 100.0 * part / total : 0; }

// Fortunes garbled by the chain and joined, each on its own line, until the
// text holds limit bytes (those with a character a page lacks left out).
std::string garbledProse(const std::vector<std::u32string> &texts, const Chain &chain, std::size_t limit) {
    std::string text, truth, garbled;
    for (std::size_t i = 0; text.size() < limit; i = (i + 1) % texts.size())
        if (garble(texts[i] + U"\r\n", chain, truth, garbled))
            text += garbled;
    text.resize(limit);
    return text;
}

struct Timing {
    double median, worst;
};

// Milliseconds of work, median and worst of several runs.
template <typename Work> Timing timeOf(Work work) {
    constexpr int runs = 15;
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms[runs / 2], ms.back()};
}

} // namespace

int main(int argc, char **argv) {
    std::size_t missesAt = 0;
    if (argc >= 3 && std::string(argv[1]) == "--misses") {
        missesAt = std::strtoul(argv[2], nullptr, 10);
        argv += 2;
        argc -= 2;
    }
    const std::string fortunes = argc > 1 ? argv[1] : "/usr/share/games/fortunes/ru";
    const std::string asciiProse = argc > 2 ? argv[2] : "/usr/share/common-licenses/GPL-3";
    const int perCell = argc > 3 ? std::atoi(argv[3]) : 1000;
    // Other clean text, LABEL=PAGE:PATH as for the detector's bench.
    struct Other {
        std::string label;
        P page = P::Unknown;
        std::vector<std::u32string> texts;
        int alarms[5] = {}, checked[5] = {};
    };
    std::vector<Other> others;
    for (int a = 4; a < argc; ++a) {
        const std::string spec = argv[a];
        const auto eq = spec.find('='), colon = spec.find(':');
        if (eq == std::string::npos || colon == std::string::npos || colon < eq)
            return 1;
        Other o;
        o.label = spec.substr(0, eq);
        const std::string page = spec.substr(eq + 1, colon - eq - 1), path = spec.substr(colon + 1);
        o.page = page == "windows-1251" ? P::Windows1251 : page == "windows-1252" ? P::Windows1252 : P::Latin1;
        o.texts = ReadFortunes(path);
        if (o.texts.empty())
            o.texts = ReadParagraphs(path);
        if (o.texts.empty())
            return 1;
        others.push_back(std::move(o));
    }

    const auto russian = ReadFortunes(fortunes);
    const auto english = ReadParagraphs(asciiProse);
    if (russian.empty() || english.empty()) {
        std::fprintf(stderr, "no corpus: %s, %s\n", fortunes.c_str(), asciiProse.c_str());
        return 1;
    }

    constexpr int chainCount = std::size(kChains);
    std::mt19937 rng(25);
    std::mt19937 otherRng(1252); // the other texts' own, so that the rest draw the same samples
    Cell cells[chainCount][5];
    int alarms[3][5] = {}, checked[3][5] = {};
    for (int l = 0; l < 5; ++l) {
        const std::size_t length = kLengths[l];
        for (int k = 0; k < chainCount; ++k) {
            for (int n = 0, tries = 0; n < perCell && tries < perCell * 20; ++tries) {
                const std::u32string sample = DrawSample(russian, length, true, rng);
                std::string truth, garbled;
                if (sample.empty() || !garble(sample, kChains[k], truth, garbled))
                    continue; // a character one of the pages lacks
                ++n;
                Cell &cell = cells[k][l];
                ++cell.total;
                const TRepair repair = FindRepair(garbled);
                std::string repaired;
                if (length == missesAt && !(repair.found() && ApplyRepair(repair.steps, garbled, repaired) &&
                                            repaired == truth)) {
                    std::string shown;
                    Transcode(truth, P::Windows1251, P::Utf8, shown);
                    std::printf("%s: %zu steps found | %s\n", kChains[k].name, repair.steps.size(), shown.c_str());
                }
                if (!repair.found())
                    continue;
                if (ApplyRepair(repair.steps, garbled, repaired) && repaired == truth)
                    ++cell.right;
                else
                    ++cell.wrong;
            }
        }
        for (int n = 0; n < perCell; ++n) {
            std::string win, ascii;
            const std::u32string sample = DrawSample(russian, length, true, rng);
            if (!sample.empty() && Encode(sample, P::Windows1251, win)) {
                ++checked[0][l];
                const bool alarm = FindRepair(win).found();
                alarms[0][l] += alarm;
                if (alarm && length == missesAt) {
                    std::string shown;
                    Transcode(win, P::Windows1251, P::Utf8, shown);
                    std::printf("false alarm: %s\n", shown.c_str());
                }
            }
            const std::u32string plain = DrawSample(english, length, false, rng);
            if (!plain.empty() && Encode(plain, P::Ascii, ascii)) {
                ++checked[1][l];
                alarms[1][l] += FindRepair(ascii).found();
            }
            // A clean UTF-8 file: what its open offers.
            std::string utf8;
            if (!sample.empty() && Encode(sample, P::Utf8, utf8)) {
                ++checked[2][l];
                alarms[2][l] += JudgeOpen(utf8).what == TOpenVerdict::What::Garbled;
            }
            for (Other &o : others) {
                std::string bytes;
                const std::u32string text = DrawSample(o.texts, length, o.page == P::Windows1251, otherRng);
                if (text.empty() || !Encode(text, o.page, bytes))
                    continue;
                ++o.checked[l];
                o.alarms[l] += FindRepair(bytes).found();
            }
        }
    }

    std::printf("Repaired right, %% (wrong repair, %%); up to %d samples a cell\n\n", perCell);
    std::printf("| chain (steps) |");
    for (const std::size_t length : kLengths)
        std::printf(" %zu chars |", length);
    std::printf("\n|---|---|---|---|---|---|\n");
    int shortfalls = 0;
    for (int k = 0; k < chainCount; ++k) {
        std::printf("| %s (%zu) |", kChains[k].name, stepsOf(kChains[k]));
        for (int l = 0; l < 5; ++l) {
            const Cell &c = cells[k][l];
            if (c.total == 0)
                std::printf("      -       |");
            else
                std::printf(" %5.1f (%4.1f) |", share(c.right, c.total), share(c.wrong, c.total));
            if (l >= 2 && stepsOf(kChains[k]) <= 2 && share(c.right, c.total) < 99.0)
                ++shortfalls;
        }
        std::printf("\n");
    }
    std::printf("\nRepair offered for clean text (false alarms), of samples checked:\n\n");
    std::printf("| text         |");
    for (const std::size_t length : kLengths)
        std::printf(" %zu chars |", length);
    std::printf("\n|---|---|---|---|---|---|\n");
    const char *names[3] = {"Windows-1251", "ASCII", "UTF-8, opened"};
    int falseAlarms = 0;
    for (int t = 0; t < 3; ++t) {
        std::printf("| %-12s |", names[t]);
        for (int l = 0; l < 5; ++l) {
            std::printf(" %d of %d |", alarms[t][l], checked[t][l]);
            falseAlarms += alarms[t][l];
        }
        std::printf("\n");
    }
    // Text in other languages: counted, not failed on, below 30 characters.
    for (const Other &o : others) {
        std::printf("| %s |", o.label.c_str());
        for (int l = 0; l < 5; ++l) {
            std::printf(" %d of %d |", o.alarms[l], o.checked[l]);
            if (l >= 2)
                falseAlarms += o.alarms[l] * 100 > o.checked[l]; // over 1%
        }
        std::printf("\n");
    }

    std::printf("\nSearch time on %zu KB, ms, median and worst of 15 runs (floor: one re-encoding pass):\n\n",
                RepairSampleLimit / 1024);
    std::printf("| text | search | floor |\n|---|---|---|\n");
    const Chain clean = {"clean Windows-1251", P::Windows1251, {}};
    for (const Chain *chain : {&kChains[0], &kChains[2], &kChains[6], &kChains[9], &clean}) {
        const std::string text = garbledProse(russian, *chain, RepairSampleLimit);
        volatile bool sink = false;
        const Timing search = timeOf([&] { sink = FindRepair(text).found(); });
        const Timing floor = timeOf([&] {
            std::string out;
            sink = Recode(text, P::Windows1251, P::Utf8, out);
        });
        std::printf("| %s | %.2f / %.2f | %.2f / %.2f |\n", chain->name, search.median, search.worst, floor.median,
                    floor.worst);
    }
    return falseAlarms == 0 && shortfalls == 0 ? 0 : 2;
}
