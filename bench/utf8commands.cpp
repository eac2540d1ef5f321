// The commands over a UTF-8 document beside the same over Windows-1251: a
// Find that misses (match case off and on) and a case change (UPPERCASE) of
// the whole text, on generated Russian prose of the given size, the same
// text in both encodings (so the UTF-8 one holds about 1.8 times the bytes)
// and, for UTF-8, also cut to the one-byte document's size. Floors, in the
// same run: a pass over the bytes looking for a byte that is not there
// (memchr), and a copy of the bytes into fresh memory. Median and worst of
// the runs, in milliseconds.
//
//   quillery_utf8commands_bench [megabytes] [runs]

#include "codepage/ByteSearch.h"
#include "codepage/CaseTransform.h"
#include "codepage/TextMatcher.h"
#include "codepage/Utf8.h"
#include "codepage/Utf8Case.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

template <typename F> double ms(F &&f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct Times {
    std::vector<double> all;
    void add(double t) { all.push_back(t); }
    double median() {
        std::sort(all.begin(), all.end());
        return all[all.size() / 2];
    }
    double worst() { return *std::max_element(all.begin(), all.end()); }
};

// Windows-1251 Russian prose: words of Cyrillic letters, some capitalised,
// punctuation, CR LF about every 80 characters.
std::string prose(std::size_t bytes) {
    const char *words[] = {"\xEF\xF0\xE8\xE2\xE5\xF2", "\xEC\xE8\xF0", "\xEA\xE0\xEA", "\xE4\xE5\xEB\xE0",
                           "\xED\xEE\xE2\xFB\xE9", "\xE4\xEE\xEA\xF3\xEC\xE5\xED\xF2", "\xE8", "\xE2",
                           "\xF0\xE0\xE1\xEE\xF7\xE8\xE9", "\xD0\xEE\xF1\xF1\xE8\xFF", "\xE3\xEE\xE4"};
    std::string out;
    out.reserve(bytes + 100);
    unsigned seed = 1;
    std::size_t column = 0;
    while (out.size() < bytes) {
        seed = seed * 1103515245 + 12345;
        const char *w = words[(seed >> 16) % (sizeof words / sizeof *words)];
        out += w;
        column += std::strlen(w);
        if (column > 75) {
            out += ".\r\n";
            column = 0;
        } else {
            out += (seed >> 8) % 7 == 0 ? ", " : " ";
            column += 1;
        }
    }
    out.resize(bytes);
    return out;
}

} // namespace

int main(int argc, char **argv) {
    const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 50;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 7;
    const std::string win = prose(megabytes << 20);
    const std::string utf8 = WinToUtf8(win);
    std::string utf8Cut = utf8.substr(0, win.size());
    while (!utf8Cut.empty() && (static_cast<unsigned char>(utf8Cut.back()) & 0xC0) == 0x80)
        utf8Cut.pop_back();
    if (!utf8Cut.empty() && static_cast<unsigned char>(utf8Cut.back()) >= 0xC0)
        utf8Cut.pop_back();
    // Missing words: the last letters are no letter of the prose's words.
    const std::string missWin = "\xEF\xF0\xE8\xE2\xE5\xF2\xFE";
    const std::string missUtf8 = WinToUtf8(missWin);

    struct Row {
        const char *what;
        Times win, utf8, utf8Cut, floorWin, floorUtf8, winBefore;
    };
    Row rows[] = {{"find miss, match case off"}, {"find miss, match case on"}, {"UPPERCASE of the whole text"}};
    volatile std::size_t sink = 0;
    for (int run = 0; run < runs; ++run) {
        for (int k = 0; k < 3; ++k) {
            Row &row = rows[k];
            const auto floor = [&](const std::string &text) {
                return k < 2 ? ms([&] { sink = std::memchr(text.data(), 0x01, text.size()) != nullptr; })
                             : ms([&] {
                                   std::string copy(text);
                                   sink = copy.size();
                               });
            };
            const auto command = [&](TextEncoding encoding, const std::string &text, const std::string &what) {
                if (k < 2)
                    return ms([&] {
                        sink = FindMatch(encoding, SplitText(text), what, 0, int(text.size()), k == 1 ? stMatchCase : 0)
                                   .found();
                    });
                if (encoding == TextEncoding::Windows1251)
                    return ms([&] { sink = ChangeCase(CaseKind::Upper, text).size(); });
                return ms([&] { sink = utf8::changeCase(CaseKind::Upper, text, false).size(); });
            };
            row.floorWin.add(floor(win));
            row.win.add(command(TextEncoding::Windows1251, win, missWin));
            // The one-byte search as it was before UTF-8 (the byte matcher alone).
            if (k < 2)
                row.winBefore.add(ms([&] {
                    sink = ::FindText(SplitText(win), missWin, 0, int(win.size()), k == 1 ? stMatchCase : 0) >= 0;
                }));
            row.floorUtf8.add(floor(utf8));
            row.utf8.add(command(TextEncoding::Utf8, utf8, missUtf8));
            row.utf8Cut.add(command(TextEncoding::Utf8, utf8Cut, missUtf8));
        }
    }
    std::printf("%zu MB of Windows-1251 prose (%zu MB as UTF-8), %d runs: median, worst ms\n\n", megabytes,
                utf8.size() >> 20, runs);
    std::printf("| command | Windows-1251 (floor) | Windows-1251 by the byte matcher alone | UTF-8, same text (floor) | UTF-8, same bytes | UTF-8 over Windows-1251, same bytes |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (Row &row : rows) {
        char before[64] = "";
        if (!row.winBefore.all.empty())
            std::snprintf(before, sizeof before, "%.0f, %.0f", row.winBefore.median(), row.winBefore.worst());
        std::printf("| %s | %.0f, %.0f (%.0f) | %s | %.0f, %.0f (%.0f) | %.0f, %.0f | x%.2f |\n", row.what,
                    row.win.median(), row.win.worst(), row.floorWin.median(), before, row.utf8.median(),
                    row.utf8.worst(), row.floorUtf8.median(), row.utf8Cut.median(), row.utf8Cut.worst(),
                    row.utf8Cut.median() / row.win.median());
    }
    return 0;
}
