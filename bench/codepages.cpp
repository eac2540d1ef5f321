// Opening and saving a large document in its file's code page beside the
// same in Windows-1251: the file read as KOI8-R (decoded, checked lossless)
// and written back in KOI8-R (encoded, checked for characters KOI8-R lacks),
// each one pass more than Windows-1251 needs. The runs of the two code pages
// alternate, and the disk is synced before each save, so that both meet the
// same machine. Prints one table row per code page: median and worst in
// milliseconds, beside the floors of the same run (the file read into
// memory; the bytes written and synced).
//
//   quillery_codepage_bench [megabytes] [runs]

#include "codepage/FileCodePage.h"
#include "file/CodePageFile.h"
#include "editor/RichEdit.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

template <typename F> double ms(F &&f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct Times {
    std::vector<double> all;
    double median() {
        std::sort(all.begin(), all.end());
        return all[all.size() / 2];
    }
    double worst() { return *std::max_element(all.begin(), all.end()); }
};

// Russian words in Windows-1251, lines of about 80 characters ended by CR LF.
std::string windowsText(std::size_t bytes) {
    const char *const words[] = {"\xEF\xF0\xE8\xE2\xE5\xF2", "\xEC\xE8\xF0", "\xE4\xEE\xEC", "\xF0\xE5\xEA\xE0",
                                 "\xD1\xE5\xE2\xE5\xF0", "\xEA\xED\xE8\xE3\xE0,", "\xF1\xEB\xEE\xE2\xEE.",
                                 "\xE8", "\xF1\xF2\xF0\xEE\xEA\xE0"};
    std::string text;
    text.reserve(bytes + 100);
    std::size_t line = 0, i = 0;
    while (text.size() < bytes) {
        const std::string word = words[(i * 7 + i / 3) % std::size(words)];
        ++i;
        text += word;
        line += word.size() + 1;
        if (line > 80) {
            text += "\r\n";
            line = 0;
        } else {
            text += ' ';
        }
    }
    return text;
}

void writeSynced(const QString &path, const std::string &bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
        std::abort();
    f.flush();
    fsync(f.handle());
}

struct Subject {
    const TFileCodePage *page;
    QString path;
    std::string file;
    std::unique_ptr<TRichEdit> editor = std::make_unique<TRichEdit>();
    Times open, openFloor, save, saveFloor;
};

} // namespace

int main(int argc, char **argv) {
    const double megabytes = argc > 1 ? std::atof(argv[1]) : 50;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const std::string text = windowsText(static_cast<std::size_t>(megabytes * 1048576));

    std::vector<Subject> subjects;
    for (const char *key : {"windows-1251", "koi8-r"}) {
        Subject s;
        s.page = FindFileCodePage(key);
        s.path = dir.filePath(QString::fromLatin1(key) + QStringLiteral(".txt"));
        if (Encode(*s.page, {text}, s.file))
            return 1;
        writeSynced(s.path, s.file);
        subjects.push_back(std::move(s));
    }
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    for (int run = 0; run < runs; ++run) {
        for (Subject &s : subjects) {
            s.editor->Clear();
            const auto choose = [&](std::string_view, const TUtf8Census &) -> const TFileCodePage & { return *s.page; };
            s.open.all.push_back(ms([&] {
                if (LoadInPage([&](const LoadFilter &f) { s.editor->LoadFromFile(s.path, f); }, choose, false).unfit)
                    std::abort();
            }));
            s.openFloor.all.push_back(ms([&] {
                QFile f(s.path);
                f.open(QIODevice::ReadOnly);
                volatile auto n = f.readAll().size();
                (void)n;
            }));
            sync();
            s.save.all.push_back(ms([&] {
                if (SaveInPage(s.editor->TextHalves(), FilePath(out), *s.page))
                    std::abort();
            }));
            sync();
            s.saveFloor.all.push_back(ms([&] { writeSynced(dir.filePath(QStringLiteral("floor.txt")), s.file); }));
            QFile saved(out);
            saved.open(QIODevice::ReadOnly);
            if (saved.readAll() != QByteArray::fromStdString(s.file))
                std::abort(); // the save gives back the file's bytes
        }
    }
    std::printf("| code page    | open median / worst (floor) | save median / worst (floor) |\n|---|---|---|\n");
    for (Subject &s : subjects)
        std::printf("| %-12s | %6.0f / %6.0f (%4.0f) | %6.0f / %6.0f (%4.0f) |\n", std::string(s.page->name).c_str(),
                    s.open.median(), s.open.worst(), s.openFloor.median(), s.save.median(), s.save.worst(),
                    s.saveFloor.median());
    return 0;
}
