// What the spelling check costs a keystroke and a caret move: the same
// editor and document with checking off (the floor) and on, measured in
// alternating rounds so that the load of a shared machine falls on both.
//
//   quillery_spell_bench MEGABYTES [single] [wrap]

#include "editor/RichEditEx.h"
#include "spell/Dictionaries.h"
#include "spell/SpellChecker.h"
#include "spell/SpellUnderlines.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Windows-1251 Russian prose with a misspelt word now and then, in lines of
// about 80 characters (CR LF) or one line.
std::string makeDocument(std::size_t bytes, bool singleLine) {
    // Words are drawn evenly, so about one in seven (2 of 14) is misspelt.
    static const char *words[] = {"\xEF\xF0\xE8\xE2\xE5\xF2", "\xEC\xE8\xF0", "\xE4\xEE\xEC", "\xF2\xE5\xEA\xF1\xF2",
                                  "\xF0\xE5\xE4\xE0\xEA\xF2\xEE\xF0", "\xF1\xEB\xEE\xE2\xEE", "\xE8", "\xE2",
                                  "\xED\xE0", "\xEA\xED\xE8\xE3\xE0", "Quillery", "2026",
                                  "\xEF\xF0\xE5\xE2\xE5\xF2", "\xF5\xE0\xF0\xE0\xF8\xEE"}; // the last two misspelt
    // The fixed seed gives the same text on every run, so figures from separate runs compare.
    std::mt19937 rng(42);
    std::string out;
    // The loop overshoots by less than a word and its line end, at most 10 bytes, so the spare 100
    // spare a reallocation.
    out.reserve(bytes + 100);
    std::size_t lineLen = 0;
    while (out.size() < bytes) {
        const char *w = words[rng() % (sizeof words / sizeof *words)];
        out += w;
        lineLen += std::strlen(w);
        // A line ends with the word that takes it past 75, which makes 77 to 85 characters with
        // the full stop.
        if (!singleLine && lineLen > 75) {
            out += ".\r\n";
            lineLen = 0;
        } else {
            out += ' ';
            ++lineLen;
        }
    }
    return out;
}

template <typename F> double ms(F &&f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

struct Figures {
    std::vector<double> times;
    // Sorts in place, so the order of the rounds is lost, and needs at least one time. With 15
    // times it returns the eighth smallest.
    double median() {
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }
    double worst() const { return *std::max_element(times.begin(), times.end()); }
};

} // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: quillery_spell_bench MEGABYTES [single] [wrap]\n");
        return 2;
    }
    // Fractions work: 0.5 asks for 524288 bytes.
    const double megabytes = std::atof(argv[1]);
    bool single = false, wrap = false;
    for (int i = 2; i < argc; ++i) {
        single = single || std::strcmp(argv[i], "single") == 0;
        wrap = wrap || std::strcmp(argv[i], "wrap") == 0;
    }
    QApplication app(argc, argv);
    if (!DictionariesFound(DefaultDictionaryFolders())) {
        std::fprintf(stderr, "no dictionary installed (hunspell-ru, hunspell-en-us)\n");
        return 1;
    }
    // Declared before the checker, so the folder with its word list outlives it and is removed at
    // exit.
    QTemporaryDir home;
    SpellChecker checker(DefaultDictionaryFolders(), home.filePath("words.txt"));
    TRichEditEx edit;
    edit.resize(800, 600);
    edit.SetWordWrap(wrap);
    edit.SetUrlDetection(true);
    edit.show();
    SpellUnderlines underlines(edit, checker);
    edit.SetText(makeDocument(static_cast<std::size_t>(megabytes * 1024 * 1024), single));
    edit.setFocus();
    edit.SetSelStart(edit.GetTextLen() / 2);
    // The dictionaries load once, before anything is timed.
    underlines.setEnabled(true);
    QCoreApplication::processEvents();
    edit.repaint();

    // Sending the event runs its handler at once, the event loop then runs what that queued, and
    // repaint draws without waiting. A timer not yet due falls outside the measured time.
    auto stroke = [&](QKeyEvent &press) {
        QApplication::sendEvent(&edit, &press);
        QCoreApplication::processEvents();
        edit.repaint();
    };
    Figures keyOff, keyOn, caretOff, caretOn;
    // An unset, non-numeric or non-positive variable leaves the default. Both defaults are odd, so
    // the median is a true middle value.
    const int rounds = qEnvironmentVariableIntValue("QUILLERY_SPELL_ROUNDS") > 0
                           ? qEnvironmentVariableIntValue("QUILLERY_SPELL_ROUNDS")
                           : single ? 15 : 21;
    for (int round = 0; round < rounds; ++round)
        for (bool on : {false, true}) {
            // Switching, and the repaint it brings, is settled here, before the clock starts, so
            // neither stroke pays for it.
            underlines.setEnabled(on);
            QCoreApplication::processEvents();
            edit.repaint();
            QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            (on ? keyOn : keyOff).times.push_back(ms([&] { stroke(x); }));
            // Without wrapping, a single line has none below it for Down to reach, so the caret
            // steps right instead.
            QKeyEvent move(QEvent::KeyPress, single ? Qt::Key_Right : Qt::Key_Down, Qt::NoModifier);
            (on ? caretOn : caretOff).times.push_back(ms([&] { stroke(move); }));
        }
    const QString label = QString::number(megabytes) + (single ? " MB 1 line" : " MB") + (wrap ? " wrap" : "");
    // The lower bound keeps a zero median from dividing. Medians of 2 ms off and 3 ms on print as
    // x1.50.
    const double keyRatio = keyOn.median() / std::max(keyOff.median(), 1e-6);
    const double caretRatio = caretOn.median() / std::max(caretOff.median(), 1e-6);
    std::printf("| %-16s | %6.2f %6.2f | %6.2f %6.2f | x%.2f | %6.2f %6.2f | %6.2f %6.2f | x%.2f |\n",
                label.toUtf8().constData(), keyOff.median(), keyOff.worst(), keyOn.median(), keyOn.worst(), keyRatio,
                caretOff.median(), caretOff.worst(), caretOn.median(), caretOn.worst(), caretRatio);
    edit.SetModified(false);
    return 0;
}
