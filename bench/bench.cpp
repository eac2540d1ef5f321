// Benchmarks of the editor on large documents. Prints one table: each figure
// beside the floor for the same work (what the machine needs at least).

#include "document/DocumentSession.h"
#include "document/StatusPanels.h"
#include "recovery/DocumentRecovery.h"
#include "platform/ActionList.h"
#include "codepage/CaseMap.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "editor/RichEditEx.h"
#include "editor/TextView.h"
#include "shell/MainForm.h"
#include "search/MatchCounter.h"
#include "search/Search.h"
#include "codepage/Convert.h"
#include "codepage/Cp1251.h"
#include "codepage/FileCodePage.h"
#include "codepage/Transliteration.h"
#include "codepage/Utf8.h"
#include "platform/FindReplaceDialog.h"
#include "file/HugePageAdvice.h"
#include "recovery/JournalWriter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <array>
#include <vector>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

namespace {

constexpr const char *kEndWord = "zqxjwend";

// Windows-1251 Cyrillic prose in lines of about 80 characters, CR LF,
// written to a file as it is made (a 1 GB document never sits in memory);
// with utf8, the same prose in UTF-8 (the file's size is still `bytes`);
// with ascii, the same words in Latin letters.
// Returns the number of bytes written.
size_t writeDocument(const std::string &path, size_t bytes, bool singleLine, bool utf8 = false, bool ascii = false) {
    static const char *cyrillic[] = {"\xEF\xF0\xE8\xE2\xE5\xF2", "\xEC\xE8\xF0", "\xE4\xEE\xEC", "\xF2\xE5\xEA\xF1\xF2",
                                     "\xF0\xE5\xE4\xE0\xEA\xF2\xEE\xF0", "\xF1\xEB\xEE\xE2\xEE", "\xE8", "\xE2",
                                     "\xED\xE0", "\xEA\xED\xE8\xE3\xE0", "Quillery", "2026"};
    static const char *latin[] = {"privet", "mir", "dom", "tekst", "redaktor", "slovo",
                                  "i", "v", "na", "kniga", "Quillery", "2026"};
    const char *const *words = ascii ? latin : cyrillic;
    std::mt19937 rng(42);
    std::ofstream f(path, std::ios::binary);
    std::string out;
    size_t written = 0;
    size_t lineLen = 0;
    while (written + out.size() < bytes) {
        const char *w = words[rng() % (sizeof cyrillic / sizeof *cyrillic)];
        out += w;
        lineLen += strlen(w);
        if (!singleLine && lineLen > 75) {
            out += ".\r\n";
            lineLen = 0;
        } else {
            out += ' ';
            ++lineLen;
        }
        if (utf8 && out.size() >= (1 << 19)) {
            const std::string converted = WinToUtf8(out);
            f.write(converted.data(), static_cast<std::streamsize>(converted.size()));
            written += converted.size();
            out.clear();
        } else if (out.size() >= (1 << 20)) {
            f.write(out.data(), static_cast<std::streamsize>(out.size()));
            written += out.size();
            out.clear();
        }
    }
    // A word found only near the end, for a search from the top.
    out += kEndWord;
    out += ".\r\n";
    if (utf8)
        out = WinToUtf8(out);
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    f.close();
    // On the disk before anything is timed: an open must not race the
    // write-back of the file it reads.
    QFile written_(QString::fromStdString(path));
    if (written_.open(QIODevice::ReadWrite))
        ::fsync(written_.handle());
    return written + out.size();
}

std::string readFile(const QString &path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    std::string bytes(size_t(f.size()), '\0');
    f.read(bytes.data(), qint64(bytes.size()));
    return bytes;
}

// Starts the high-water mark of resident memory afresh (Linux), so that what
// the benchmark itself did before does not count.
void resetPeakRss() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

long peakRssKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

template <typename F> double ms(F &&f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

// The least an open costs: the file read into ordinary memory and its line
// starts listed, as plainly as it can be done.
size_t readAndScanLines(const QString &path) {
    const std::string bytes = readFile(path);
    std::vector<int32_t> starts{0};
    const char *p = bytes.data();
    const char *end = p + bytes.size();
    while ((p = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p))))) {
        ++p;
        starts.push_back(int32_t(p - bytes.data()));
    }
    return starts.size();
}

// The least a read costs: the file read into memory nobody filled first, in
// the blocks the open reads.
size_t plainRead(const QString &path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    const size_t size = size_t(f.size());
    std::unique_ptr<char[]> bytes(new char[size + 1]);
    size_t done = 0;
    while (done < size) {
        const qint64 got = f.read(bytes.get() + done, qint64(std::min<size_t>(size - done, size_t(1) << 20)));
        if (got <= 0)
            break;
        done += size_t(got);
    }
    return done;
}

// The bytes the files of a folder hold (the recovery journal's).
long long folderBytes(const QString &path) {
    long long total = 0;
    for (const QFileInfo &info : QDir(path).entryInfoList(QDir::Files | QDir::Hidden))
        total += info.size();
    return total;
}

// The least a save costs: the same bytes written to a temporary file beside
// the target, pushed to the disk and renamed over it.
void writeSyncRename(const QString &target, SplitText bytes) {
    const QString temp = target + ".tmp";
    QFile f(temp);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes.first.data(), qint64(bytes.first.size()));
    f.write(bytes.second.data(), qint64(bytes.second.size()));
    f.flush();
    ::fsync(f.handle());
    f.close();
    ::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData());
}

struct Spread {
    double median = 0;
    double worst = 0;
};

Spread spreadOf(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

// Runs a command and its floor `runs` times, the floor first each time;
// prints the median and worst of each and of the run's own ratio.
struct Paired {
    std::vector<double> times, floors, ratios;
    void add(double floor, double time) {
        floors.push_back(floor);
        times.push_back(time);
        ratios.push_back(time / floor);
    }
    std::string row(const char *label, const char *what) const {
        const Spread t = spreadOf(times), f = spreadOf(floors), r = spreadOf(ratios);
        char line[512];
        std::snprintf(line, sizeof line,
                      "| %-16s | %s, %zu runs: median %.0f ms, worst %.0f; floor median %.0f, worst %.0f;"
                      " each run over its floor: median x%.2f, worst x%.2f |\n",
                      label, what, times.size(), t.median, t.worst, f.median, f.worst, r.median, r.worst);
        return line;
    }
};

} // namespace

// Answers every dialog at once, so the commands run unattended.
class SilentDialogs : public TQtDialogs {
public:
    int MessageBox(QWidget *, const QString &, const QString &, unsigned) override { return mb::IdOk; }
    // A modal form is accepted with what it offers (Change Case: UPPERCASE).
    int ShowModal(QDialog *) override { return QDialog::Accepted; }
};

// The floor of Replace All of Cyrillic "a" by two "o": one plain pass that
// compares each byte as the search does (case folded) and writes the new text.
std::string replaceWithDouble(const std::string &doc) {
    const unsigned char target = casemap::toLower(0xE0);
    std::string out;
    out.reserve(doc.size() + doc.size() / 8);
    for (const char c : doc) {
        if (casemap::toLower(static_cast<unsigned char>(c)) == target)
            out += "\xEE\xEE";
        else
            out += c;
    }
    return out;
}

// The floor of Transliterate to Latin letters: one plain pass writing each
// byte's spelling from a table into fresh memory.
std::string spellEachByte(const std::string &doc, const std::array<std::string, 256> &spellings) {
    std::string out;
    out.reserve(doc.size() + doc.size() / 4);
    for (const char c : doc)
        out += spellings[static_cast<unsigned char>(c)];
    return out;
}

// Switch keyboard layout of the whole text (selected), and Transliterate
// of the whole text to Latin letters and back, each against its floor.
std::string letterConversions(TForm1 &form, const std::string &doc, int runs, const char *label) {
    TRichEditEx &edit = *form.RichEdit;
    std::array<std::string, 256> spellings;
    for (int b = 0; b < 256; ++b)
        spellings[b] = cp1251::encode(CyrillicToLatin(QString(QChar(cp1251::toUnicode(static_cast<unsigned char>(b))))));
    Paired layout, oneLayout, toLatin, toCyrillic;
    for (int i = 0; i < runs; ++i) {
        form.Document->Recovery->Journal().Flush();
        const double floor = ms([&] { volatile auto n = WinToKoi(doc).size(); (void)n; });
        edit.SelectAll();
        layout.add(floor, ms([&] {
            form.EditConvertLayout->Execute();
            QCoreApplication::processEvents();
            form.repaint();
        }));
        if (edit.Text() != doc)
            edit.Undo();
        edit.SetSelStart(0);
        form.Document->Recovery->Journal().Flush();
        const double spellFloor = ms([&] { volatile auto n = spellEachByte(doc, spellings).size(); (void)n; });
        toLatin.add(spellFloor, ms([&] {
            form.EditConvertTranslit->Execute();
            QCoreApplication::processEvents();
            form.repaint();
        }));
        // The way back reads the Latin text as the scheme wrote it; its
        // floor is the same kind of pass over the Latin text.
        const std::string latin = edit.Text();
        // A text of one layout's letters (the Latin one just made) switches
        // through a table.
        form.Document->Recovery->Journal().Flush();
        const double oneFloor = ms([&] { volatile auto n = WinToKoi(latin).size(); (void)n; });
        edit.SelectAll();
        oneLayout.add(oneFloor, ms([&] {
            form.EditConvertLayout->Execute();
            QCoreApplication::processEvents();
            form.repaint();
        }));
        edit.Undo();
        form.Document->Recovery->Journal().Flush();
        const double backFloor = ms([&] { volatile auto n = spellEachByte(latin, spellings).size(); (void)n; });
        edit.SetSelStart(0);
        toCyrillic.add(backFloor, ms([&] {
            form.EditConvertTranslit->Execute();
            QCoreApplication::processEvents();
            form.repaint();
        }));
        edit.Undo();
        edit.Undo();
    }
    return layout.row(label, "switch keyboard layout, all selected") +
           oneLayout.row(label, "switch keyboard layout of a text of Latin letters") +
           toLatin.row(label, "transliterate to Latin") +
           toCyrillic.row(label, "transliterate back to Cyrillic");
}

template <typename F> double medianMs(int runs, F &&f) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(ms(f));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A key, a caret move and Page Down with the line numbers and the caret's
// line shown, each against the same without them, in alternating pairs (the
// order flipped every other pair), so that both see the same machine.
void marginsRow(TForm1 &form, const char *label) {
    TRichEditEx &edit = *form.RichEdit;
    edit.setFocus();
    edit.SetSelStart(edit.GetTextLen() / 2);
    QCoreApplication::processEvents();
    auto stroke = [&](Qt::Key key, const QString &text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&edit, &press);
        form.ActionList->UpdateAll();
        QCoreApplication::processEvents();
        edit.repaint();
    };
    auto show = [&](bool on) {
        if (form.ViewLineNumbers->Checked() != on)
            form.ViewLineNumbers->Execute();
        if (form.ViewCurrentLine->Checked() != on)
            form.ViewCurrentLine->Execute();
        QCoreApplication::processEvents();
        edit.repaint();
    };
    struct Work {
        const char *name;
        Qt::Key key;
        QString text;
    } works[] = {{"key", Qt::Key_X, QStringLiteral("x")}, {"caret", Qt::Key_Down, {}}, {"PgDn", Qt::Key_PageDown, {}}};
    constexpr int pairs = 31, strokes = 20;
    for (const Work &work : works) {
        std::vector<double> off, on, ratios;
        for (int i = 0; i < pairs; ++i) {
            double t[2];
            for (int k = 0; k < 2; ++k) {
                const bool shown = (k == 0) == (i % 2 == 0);
                show(shown);
                t[shown] = ms([&] {
                    for (int n = 0; n < strokes; ++n)
                        stroke(work.key, work.text);
                }) / strokes;
            }
            off.push_back(t[0]);
            on.push_back(t[1]);
            ratios.push_back(t[1] / t[0]);
        }
        const Spread a = spreadOf(off), b = spreadOf(on), r = spreadOf(ratios);
        std::printf("| %-16s | %-5s | without: median %.3f ms, worst %.3f | with line numbers and the caret's line: "
                    "median %.3f ms, worst %.3f | pair by pair: median x%.2f, worst x%.2f |\n",
                    label, work.name, a.median, a.worst, b.median, b.worst, r.median, r.worst);
    }
}

// The find dialog opened on a word of the text: how long until the status
// bar has the count, and what keys typed meanwhile cost (each restarts the
// count), against keys typed with the dialog closed.
void countRow(TForm1 &form, const char *label) {
    TRichEditEx &edit = *form.RichEdit;
    edit.setFocus();
    edit.SetSelStart(edit.GetTextLen() / 2);
    QCoreApplication::processEvents();
    auto stroke = [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(&edit, &press);
        form.ActionList->UpdateAll();
        QCoreApplication::processEvents();
        edit.repaint();
    };
    std::vector<double> closed, open;
    for (int i = 0; i < 40; ++i)
        closed.push_back(ms(stroke));
    form.FindDialog1->setFindText("\xEC\xE8\xF0"); // a word of the text
    const double count = ms([&] {
        form.FindDialog1->execute();
        form.Search->Counter().WaitForResult();
    });
    const long long matches = *form.Search->Counter().Result();
    edit.setFocus();
    // Keys while a count runs: each starts it again after a pause of 150
    // ms, so the next key, 250 ms on, comes while pieces are counted.
    int running = 0;
    for (int i = 0; i < 40; ++i) {
        if (form.Search->Counter().Active() && !form.Search->Counter().Result())
            ++running;
        open.push_back(ms(stroke));
        QElapsedTimer pause;
        pause.start();
        while (pause.elapsed() < 250)
            QCoreApplication::processEvents();
    }
    const Spread c = spreadOf(closed), o = spreadOf(open);
    std::printf("| %-16s | count of %lld matches: %.0f ms | a key with the dialog closed: median %.3f ms, worst %.3f |"
                " while counting (%d of 40 keys), dialog open: median %.3f ms, worst %.3f |\n",
                label, matches, count, c.median, c.worst, running, o.median, o.worst);
    form.FindDialog1->hide();
}

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: quillery_bench MEGABYTES [single] [wrap] [blanks] [nojournal] [opens=N] [conversions=N]"
                             " [wholetext=N] [case=N] [saves=N] [nohugepages] [openonly] [selectall] [margins] [count] [utf8] [ascii] [savein=PAGE]\n");
        return 2;
    }
    const double megabytes = std::atof(argv[1]);
    bool single = false, wrap = false, blanks = false, journal = true, utf8 = false, ascii = false;
    int opens = 0; // "opens=5": the open repeated, median and worst
    int conversions = 0; // "conversions=5": whole-text conversions in a row
    int wholeText = 0; // "wholetext=5": conversion and Replace All, each against its floor, N times
    int saves = 0; // "saves=5": the save repeated against its floor, N times
    int caseChanges = 0; // "case=5": UPPERCASE of the whole text by Edit > Change Case against its floor, N times
    bool ordinaryPages = false; // large allocations without huge pages
    bool openOnly = false; // the first open of the process against its floor, and nothing else
    bool selectAll = false; // "selectall": the conversions=N run on a selection of the whole text
    std::string saveIn;
    bool counting = false; // the match count of the find dialog, and keys typed while it runs
    bool margins = false;  // a key, a caret move and PgDn with and without line numbers and the caret's line
    for (int i = 2; i < argc; ++i) {
        if (std::string(argv[i]).rfind("opens=", 0) == 0)
            opens = std::atoi(argv[i] + 6);
        if (std::string(argv[i]).rfind("conversions=", 0) == 0)
            conversions = std::atoi(argv[i] + 12);
        if (std::string(argv[i]).rfind("wholetext=", 0) == 0)
            wholeText = std::atoi(argv[i] + 10);
        if (std::string(argv[i]).rfind("saves=", 0) == 0)
            saves = std::atoi(argv[i] + 6);
        if (std::string(argv[i]).rfind("case=", 0) == 0)
            caseChanges = std::atoi(argv[i] + 5);
        // Large allocations in ordinary pages, the yardstick for huge ones.
        ordinaryPages = ordinaryPages || std::string(argv[i]) == "nohugepages";
        openOnly = openOnly || std::string(argv[i]) == "openonly";
        selectAll = selectAll || std::string(argv[i]) == "selectall";
        margins = margins || std::string(argv[i]) == "margins";
        counting = counting || std::string(argv[i]) == "count";
        single = single || std::string(argv[i]) == "single";
        wrap = wrap || std::string(argv[i]) == "wrap";
        blanks = blanks || std::string(argv[i]) == "blanks";
        utf8 = utf8 || std::string(argv[i]) == "utf8"; // the prose in UTF-8: a UTF-8 document
        ascii = ascii || std::string(argv[i]) == "ascii"; // the prose in Latin letters: plain ASCII
        // Saved in another page than the document's own (savein=windows-1251 for
        // a UTF-8 document, savein=utf-16le): the size panel counts the bytes.
        if (std::string(argv[i]).rfind("savein=", 0) == 0)
            saveIn = argv[i] + 7;
        journal = journal && std::string(argv[i]) != "nojournal";
    }
    // A document too large to keep a second copy of: open and typing only.
    const bool huge = megabytes >= 512;
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // The recovery journal is kept in the temporary folder, not the user's.
    qputenv("XDG_STATE_HOME", QFile::encodeName(dir.filePath("state")));
    const QString path = dir.filePath("doc.txt");
    const size_t fileBytes = writeDocument(path.toStdString(), static_cast<size_t>(megabytes * 1024 * 1024), single, utf8,
                                           ascii);
    const double fileMb = fileBytes / 1048576.0;

    SilentDialogs dialogs;
    TApplication application(dialogs);
    application.Title = QStringLiteral("Quillery");
    TForm1 form(application, {dir.path() + "/", {"quillery"}});
    if (ordinaryPages)
        UseHugePages(false); // after the editor installed them
    form.resize(800, 600);
    form.show();
    QCoreApplication::processEvents();
    // Links on, as a user who keeps them on.
    if (!form.ViewURL->Checked())
        form.ViewURL->Execute();
    if (wrap != form.ViewWordWrap->Checked())
        form.ViewWordWrap->Execute();
    // Blanks, tabs and line breaks marked on the screen.
    if (blanks)
        form.RichEdit->findChild<TextView *>()->setShowBlanks(true);
    QCoreApplication::processEvents();
    resetPeakRss();
    const long rssBefore = peakRssKb();

    // Open: the file to a shown, usable editor.
    const double open = ms([&] {
        form.Document->OpenDocument(path);
        QCoreApplication::processEvents();
        form.repaint();
    });
    const long rssAfterOpen = peakRssKb();
    if (!saveIn.empty()) {
        const TFileCodePage *page = FindFileCodePage(saveIn);
        if (!page) {
            std::fprintf(stderr, "no page %s\n", saveIn.c_str());
            return 2;
        }
        form.Document->FilePage = page;
        form.StatusPanels->FilePageChanged(*page);
    }
    if (openOnly) {
        const double read = ms([&] { volatile size_t n = plainRead(path); (void)n; });
        const double floor = ms([&] { volatile size_t n = readAndScanLines(path); (void)n; });
        std::printf("| %-16s | first open %.0f ms; plain read %.0f ms, x%.2f; read + line scan %.0f ms, x%.2f |\n",
                    (QString::number(megabytes) + " MB" + (ordinaryPages ? " no huge pages" : "")).toUtf8().constData(),
                    open, read, open / read, floor, open / floor);
        form.RichEdit->SetModified(false);
        return 0;
    }
    if (counting) {
        countRow(form, (QString::number(megabytes) + " MB").toUtf8().constData());
        form.RichEdit->SetModified(false);
        return 0;
    }
    if (margins) {
        marginsRow(form, (QString::number(megabytes) + " MB" + (wrap ? " wrap" : "")).toUtf8().constData());
        form.RichEdit->SetModified(false);
        return 0;
    }
    // Without the recovery journal: the yardstick for what it costs.
    if (!journal)
        form.Document->Recovery->Journal().End();
    // Its floor: the file read into memory.
    const double openFloor = ms([&] { volatile auto n = readFile(path).size(); (void)n; });

    TRichEditEx &edit = *form.RichEdit;
    edit.setFocus();
    edit.SetSelStart(edit.GetTextLen() / 2);
    QCoreApplication::processEvents();
    const int runs = single ? 3 : 21;
    // A keystroke with the update pass, the status bar and the repaint.
    const double key = medianMs(runs, [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(&edit, &press);
        form.ActionList->UpdateAll();
        QCoreApplication::processEvents();
        edit.repaint();
    });
    const double caret = medianMs(runs, [&] {
        QKeyEvent press(QEvent::KeyPress, single ? Qt::Key_Right : Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(&edit, &press);
        form.ActionList->UpdateAll();
        QCoreApplication::processEvents();
        edit.repaint();
    });
    // End, then Page Down from the line's start: on one long line, the far
    // end of it and the next screen of it.
    auto keyStroke = [&](Qt::Key key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&edit, &press);
        form.ActionList->UpdateAll();
        QCoreApplication::processEvents();
        edit.repaint();
    };
    const double end = medianMs(runs, [&] {
        edit.SetSelStart(edit.LineIndex(edit.CaretPos().y()));
        QCoreApplication::processEvents();
        keyStroke(Qt::Key_End);
    });
    const double pageDown = medianMs(runs, [&] { keyStroke(Qt::Key_PageDown); });
    const double status = medianMs(runs, [&] {
        form.RichEditChange();
        form.RichEditSelectionChange();
    });

    const QString label = QString::number(megabytes) + (single ? " MB 1 line" : " MB") + (utf8 ? " UTF-8" : "") + (ascii ? " ASCII" : "") +
                          (wrap ? " wrap" : "") +
                          (blanks ? " blanks" : "") + (journal ? "" : " no jrnl") + (ordinaryPages ? " no huge pages" : "") +
                          (saveIn.empty() ? QString() : " in " + QString::fromStdString(saveIn));

    // Type near the top, search for a word near the end (F3), type again:
    // the search reads the text where it lies, so the second keystroke
    // finds the gap where the first left it.
    auto typeAt = [&](int pos) {
        edit.SetSelStart(pos);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(&edit, &press);
        QCoreApplication::processEvents();
        edit.repaint();
    };
    const double typeTop = ms([&] { typeAt(100); });
    const size_t gapBefore = edit.TextHalves().first.size();
    form.FindDialog1->setFindText(kEndWord);
    edit.SetSelStart(101);
    const double findEnd = ms([&] { form.SearchNextExecute(form.FindDialog1); });
    const bool found = edit.SelLength() == int(std::strlen(kEndWord));
    const bool gapKept = edit.TextHalves().first.size() == gapBefore;
    const double typeAgain = ms([&] { typeAt(102); });
    const double scanFloor = ms([&] {
        const SplitText h = edit.TextHalves();
        volatile bool hit = h.first.find(kEndWord) != std::string_view::npos ||
                            h.second.find(kEndWord) != std::string_view::npos;
        (void)hit;
    });
    std::string notes; // rows printed after the table's row
    auto note = [&notes](const char *format, auto... args) {
        char line[512];
        std::snprintf(line, sizeof line, format, args...);
        notes += line;
    };
    // The same with the text joined into one run before the search, as a
    // search that needs one piece would do: the yardstick for the above.
    typeAt(100);
    edit.SetSelStart(101);
    const double findJoined = ms([&] {
        volatile size_t n = edit.TextRef().size();
        (void)n;
        form.SearchNextExecute(form.FindDialog1);
    });
    const double typeAfterJoined = ms([&] { typeAt(102); });
    note("| %-16s | type at top %.2f ms, F3 to the end %.0f ms (scan floor %.0f)%s%s, type again %.2f ms;"
         " joined first: F3 %.0f ms, type again %.0f ms |\n",
         label.toUtf8().constData(), typeTop, findEnd, scanFloor, found ? "" : " NOT FOUND",
         gapKept ? ", gap kept" : ", gap moved", typeAgain, findJoined, typeAfterJoined);

    // Open again and again: median and worst against the floor, each floor
    // taken just before its open.
    if (opens > 0) {
        edit.SetModified(false);
        std::vector<double> openTimes, floorTimes;
        for (int i = 0; i < opens; ++i) {
            floorTimes.push_back(ms([&] { volatile size_t n = readAndScanLines(path); (void)n; }));
            openTimes.push_back(ms([&] {
                form.Document->OpenDocument(path);
                QCoreApplication::processEvents();
                form.repaint();
            }));
        }
        const Spread o = spreadOf(openTimes), f = spreadOf(floorTimes);
        if (utf8 || ascii) {
            // The same bytes opened as a one-byte document (Read as
            // Windows-1251): what a UTF-8 document's open is held to, and
            // an ASCII file's, which no page is asked for either.
            std::vector<double> oneByte;
            for (int i = 0; i < opens; ++i) {
                edit.SetModified(false);
                oneByte.push_back(ms([&] {
                    form.Document->OpenDocument(path, &Windows1251Page());
                    QCoreApplication::processEvents();
                    form.repaint();
                }));
                edit.SetModified(false);
                openTimes.push_back(ms([&] {
                    form.Document->OpenDocument(path);
                    QCoreApplication::processEvents();
                    form.repaint();
                }));
            }
            const Spread w = spreadOf(oneByte), u = spreadOf(openTimes);
            note("| %-16s | %d opens as %s: median %.0f ms, worst %.0f ms; the same bytes as Windows-1251: median"
                 " %.0f, worst %.0f; median x%.2f, worst x%.2f |\n",
                 label.toUtf8().constData(), int(openTimes.size()), utf8 ? "UTF-8" : "ASCII", u.median, u.worst,
                 w.median, w.worst,
                 u.median / w.median, u.worst / w.worst);
        }
        note("| %-16s | %d opens: median %.0f ms, worst %.0f ms; floor (read + line scan) median %.0f, worst %.0f;"
                    " worst open / median floor x%.2f |\n",
                    label.toUtf8().constData(), opens, o.median, o.worst, f.median, f.worst, o.worst / f.median);
    }
    // Whole-text conversions one after another ("conversions=5"): the
    // peak memory, the undo history holding what its budget lets it.
    if (conversions > 0) {
        edit.SetSelStart(0);
        resetPeakRss();
        std::vector<double> times;
        std::string journalSizes; // the journal's files after each conversion's snapshot, then settled
        auto settle = [&] {
            JournalWriter &writer = form.Document->Recovery->Journal().Writer();
            form.Document->Recovery->Journal().Flush();
            if (writer.path().isEmpty())
                return;
            const long long flushed = folderBytes(QFileInfo(writer.path()).absolutePath());
            for (int wait = 0; wait < 600 && writer.rewriting(); ++wait) { // at most a minute
                QThread::msleep(100);
                QCoreApplication::processEvents();
            }
            char part[96];
            std::snprintf(part, sizeof part, "%s%.0f/%.0f", journalSizes.empty() ? "" : ", ", flushed / 1048576.0,
                          folderBytes(QFileInfo(writer.path()).absolutePath()) / 1048576.0);
            journalSizes += part;
        };
        for (int i = 0; i < conversions; ++i) {
            if (i > 0)
                settle(); // the last one's snapshot, not timed
            if (selectAll)
                edit.SelectAll();
            times.push_back(ms([&] {
                (i % 2 ? form.EditConvert8ToWin : form.EditConvertTo8)->Execute();
                QCoreApplication::processEvents();
                form.repaint();
            }));
        }
        settle();
        const Spread c = spreadOf(times);
        note("| %-16s | %d whole-text conversions%s: median %.0f ms, worst %.0f ms; peak RSS %.0f MB, x%.2f the"
             " document; journal MB after each (written/settled): %s |\n",
             label.toUtf8().constData(), conversions, selectAll ? " of a selection of all" : "", c.median, c.worst,
             peakRssKb() / 1024.0, peakRssKb() / 1024.0 / fileMb, journalSizes.c_str());
    }
    // Saves again and again ("saves=5"): each against writing the same bytes
    // to a temporary file, pushing them to the disk and renaming it over the
    // last one, as the save renames over the file it saved before (the
    // first of each is left out: it replaces nothing).
    if (saves > 0) {
        Paired p;
        const QString saved = dir.filePath("saved.txt");
        const QString floorFile = dir.filePath("floor.txt");
        for (int i = 0; i <= saves; ++i) {
            form.Document->Recovery->Journal().Flush();
            const double floor = ms([&] { writeSyncRename(floorFile, edit.TextHalves()); });
            const double save = ms([&] { form.Document->SaveDocument(saved); });
            if (i > 0)
                p.add(floor, save);
        }
        QFile::remove(floorFile);
        QFile::remove(saved);
        notes += p.row(label.toUtf8().constData(), "save");
    }
    if (huge) {
        std::printf("| %-16s | %6.0f (%4.0f) |             | %6.2f | %6.2f | %6.2f | %6.2f | %6.3f |              |"
                    "              |        | %5.0f MB, x%.2f |\n",
                    label.toUtf8().constData(), open, openFloor, key, caret, end, pageDown, status,
                    rssAfterOpen / 1024.0, (rssAfterOpen - rssBefore) / 1024.0 / fileMb);
        std::fputs(notes.c_str(), stdout);
        edit.SetModified(false);
        return 0;
    }
    const std::string doc = readFile(path);
    const QString out = dir.filePath("out.txt");
    const double saveFloor = ms([&] {
        std::ofstream f((out + ".floor").toStdString(), std::ios::binary);
        f.write(doc.data(), static_cast<std::streamsize>(doc.size()));
    });
    const double save = ms([&] { form.Document->SaveDocument(out); });

    // A find that misses, from the start; the first search after an edit.
    const double passFloor = ms([&] { volatile auto n = doc.find("\xFE\xFE\xFEzq"); (void)n; });
    edit.SetSelStart(0);
    form.FindDialog1->setFindText("\xFE\xFE\xFEzq");
    const double find = ms([&] { form.SearchNextExecute(form.FindDialog1); });

    // Whole-text KOI8-R conversion, as the command does it.
    const double convertFloor = ms([&] { volatile auto n = WinToKoi(doc).size(); (void)n; });
    edit.SetSelStart(0);
    const double convert = ms([&] {
        form.EditConvertTo8->Execute();
        QCoreApplication::processEvents();
        form.repaint();
    });
    edit.Undo();

    // Replace All of every Cyrillic "a": one match every few bytes.
    edit.SetSelStart(0);
    form.ReplaceDialog1->setFindText("\xE0");
    form.ReplaceDialog1->setReplaceText("\xEE");
    const double replaceAll = ms([&] {
        form.ReplaceDialog1Replace(true);
        QCoreApplication::processEvents();
        form.repaint();
    });

    // The same changing the length, against its floor: one plain pass that
    // compares each byte as the search does (case folded) and writes the
    // new text.
    edit.Undo();
    edit.SetSelStart(0);
    form.ReplaceDialog1->setReplaceText("\xEE\xEE");
    const double replaceFloor = ms([&] { volatile size_t n = replaceWithDouble(doc).size(); (void)n; });
    const double replaceLonger = ms([&] {
        form.ReplaceDialog1Replace(true);
        QCoreApplication::processEvents();
        form.repaint();
    });
    note("| %-16s | replace all, longer: %.0f ms (floor %.0f), x%.2f |\n", label.toUtf8().constData(),
         replaceLonger, replaceFloor, replaceLonger / replaceFloor);
    edit.Undo();

    // Conversion and Replace All that changes the length again and again
    // ("wholetext=5"), each beside its floor taken just before it; the
    // journal's write of the new text (half a second later) is done before
    // each, so that it does not fall into the next figure.
    if (wholeText > 0) {
        Paired conversion, replacing;
        for (int i = 0; i < wholeText; ++i) {
            form.Document->Recovery->Journal().Flush();
            const double convFloor = ms([&] { volatile auto n = WinToKoi(doc).size(); (void)n; });
            edit.SetSelStart(0);
            conversion.add(convFloor, ms([&] {
                form.EditConvertTo8->Execute();
                QCoreApplication::processEvents();
                form.repaint();
            }));
            edit.Undo();
            form.Document->Recovery->Journal().Flush();
            const double floor = ms([&] { volatile size_t n = replaceWithDouble(doc).size(); (void)n; });
            edit.SetSelStart(0);
            replacing.add(floor, ms([&] {
                form.ReplaceDialog1Replace(true);
                QCoreApplication::processEvents();
                form.repaint();
            }));
            edit.Undo();
        }
        notes += conversion.row(label.toUtf8().constData(), "conversion");
        notes += letterConversions(form, doc, wholeText, label.toUtf8().constData());
        notes += replacing.row(label.toUtf8().constData(), "replace all, longer");
    }

    // UPPERCASE of the whole text by the command, again and again
    // ("case=5"), each beside its floor taken just before it: one pass of
    // the bytes through a table into fresh memory.
    if (caseChanges > 0) {
        form.CreateDialogs(); // Change Case asks its dialog
        Paired upper;
        for (int i = 0; i < caseChanges; ++i) {
            form.Document->Recovery->Journal().Flush();
            const double floor = ms([&] { volatile auto n = WinToKoi(doc).size(); (void)n; });
            edit.SelectAll();
            const std::string before = edit.TextRange(0, 4096);
            upper.add(floor, ms([&] {
                form.EditChangeCase->Execute();
                QCoreApplication::processEvents();
                form.repaint();
            }));
            if (edit.TextRange(0, 4096) == before)
                std::fprintf(stderr, "UPPERCASE changed nothing\n");
            edit.Undo();
        }
        notes += upper.row(label.toUtf8().constData(), "UPPERCASE of the whole text");
    }

    std::printf("| %-16s | %6.0f (%4.0f) | %5.0f (%4.0f) | %6.2f | %6.2f | %6.2f | %6.2f | %6.3f | %6.0f (%3.0f) | %6.0f (%3.0f) | %6.0f | "
                "%5.0f MB, x%.2f |\n",
                label.toUtf8().constData(), open, openFloor, save, saveFloor, key, caret, end, pageDown, status,
                convert, convertFloor, find, passFloor, replaceAll,
                rssAfterOpen / 1024.0, (rssAfterOpen - rssBefore) / 1024.0 / fileMb);
    std::fputs(notes.c_str(), stdout);
    edit.SetModified(false);
    return 0;
}
