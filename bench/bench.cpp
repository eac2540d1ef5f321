// Benchmarks of the editor on large documents. Prints one table: each figure
// beside the floor for the same work (what the machine needs at least).

#include "platform/ActionList.h"
#include "platform/Application.h"
#include "platform/Cp1251.h"
#include "platform/Dialogs.h"
#include "print/RichEditEx.h"
#include "shell/Main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>

namespace {

// Windows-1251 Cyrillic prose in lines of about 80 characters, CR LF.
std::string makeDocument(size_t bytes, bool singleLine) {
    static const char *words[] = {"\xEF\xF0\xE8\xE2\xE5\xF2", "\xEC\xE8\xF0", "\xE4\xEE\xEC", "\xF2\xE5\xEA\xF1\xF2",
                                  "\xF0\xE5\xE4\xE0\xEA\xF2\xEE\xF0", "\xF1\xEB\xEE\xE2\xEE", "\xE8", "\xE2",
                                  "\xED\xE0", "\xEA\xED\xE8\xE3\xE0", "Quillery", "2026"};
    std::mt19937 rng(42);
    std::string out;
    out.reserve(bytes + 100);
    size_t lineLen = 0;
    while (out.size() < bytes) {
        const char *w = words[rng() % (sizeof words / sizeof *words)];
        out += w;
        lineLen += strlen(w);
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

} // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: quillery_bench MEGABYTES [single]\n");
        return 2;
    }
    const double megabytes = std::atof(argv[1]);
    const bool single = argc > 2 && std::string(argv[2]) == "single";
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.txt");
    const std::string doc = makeDocument(static_cast<size_t>(megabytes * 1024 * 1024), single);
    {
        std::ofstream f(path.toStdString(), std::ios::binary);
        f.write(doc.data(), static_cast<std::streamsize>(doc.size()));
    }

    TQtDialogs dialogs;
    TApplication application(dialogs);
    TForm1 form(application, {dir.path() + "/", {"quillery"}});
    form.SetUrlDetection(true); // links are shown by default
    form.resize(800, 600);
    form.show();
    QCoreApplication::processEvents();
    const long rssBefore = peakRssKb();

    // Floor for open: read the file and decode it to UTF-16.
    const double openFloor = ms([&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const QByteArray data = f.readAll();
        volatile auto n = cp1251::decode(std::string_view(data.constData(), size_t(data.size()))).size();
        (void)n;
    });
    const double open = ms([&] {
        form.RichEdit->LoadFromFile(path);
        QCoreApplication::processEvents();
        form.repaint();
    });
    const long rssAfterOpen = peakRssKb();

    TRichEditEx &edit = *form.RichEdit;
    edit.setFocus();
    const int middle = edit.GetTextLen() / 2;
    edit.SetSelStart(middle);
    QCoreApplication::processEvents();
    const double key = ms([&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(&edit, &press);
        form.ActionList->UpdateAll();
        QCoreApplication::processEvents();
        edit.viewport()->repaint();
    });
    const double caret = ms([&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(&edit, &press);
        form.ActionList->UpdateAll();
        QCoreApplication::processEvents();
        edit.viewport()->repaint();
    });

    const QString out = dir.filePath("out.txt");
    const double saveFloor = ms([&] {
        std::ofstream f((out + ".floor").toStdString(), std::ios::binary);
        f.write(doc.data(), static_cast<std::streamsize>(doc.size()));
    });
    const double save = ms([&] { form.SaveDocument(out); });

    std::printf("%-10s | open %8.0f ms (floor %6.0f) | save %6.0f ms (floor %5.0f) | key %6.2f ms | caret %6.2f ms | "
                "peak RSS %6.0f MB (x%.1f of file)\n",
                (QString::number(megabytes) + (single ? " MB 1 line" : " MB")).toUtf8().constData(), open, openFloor,
                save, saveFloor, key, caret, rssAfterOpen / 1024.0, (rssAfterOpen - rssBefore) / 1024.0 / (doc.size() / 1048576.0));
    form.RichEdit->SetModified(false);
    return 0;
}
