// The INI file of recent files and switches: whatever it holds, reading the
// list never crashes or hangs and gives at most ten valid entries, newest
// first, one per path; remembering a file afterwards always works and puts
// it first, with the values given.

#include "document/RecentFiles.h"
#include "codepage/FileCodePage.h"
#include "settings/IniStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include "FuzzFolder.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok, const char *what) {
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

void checkList(const std::vector<TRecentFile> &list) {
    check(list.size() <= std::size_t(TRecentFiles::MaxFiles), "at most ten");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const TRecentFile &f = list[i];
        check(QDir::isAbsolutePath(f.path), "absolute path");
        check(f.page.isEmpty() || FindFileCodePage(f.page.toStdString()), "known page");
        check(f.caret >= 0 && f.firstLine >= 0, "positions");
        if (i > 0) {
            check(list[i - 1].time >= f.time, "newest first");
            for (std::size_t j = 0; j < i; ++j)
                check(list[j].path != f.path, "one entry a path");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_recentfiles";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static FuzzFolder dir;
    const QString path = dir.filePath(QStringLiteral("Quillery.ini"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            std::abort();
    }
    TIniStore store(path);
    TRecentFiles recent(store);
    checkList(recent.List());
    store.Bool(QStringLiteral("View/ReadRecognisedPage"), true);

    recent.Remember({QStringLiteral("/fuzz/new.txt"), QStringLiteral("koi8-r"), 7, 3, 0});
    const std::vector<TRecentFile> after = TRecentFiles(store).List();
    checkList(after);
    check(!after.empty() && after.front().path == QStringLiteral("/fuzz/new.txt"), "remembered first");
    check(after.front().page == QStringLiteral("koi8-r") && after.front().caret == 7 && after.front().firstLine == 3,
          "remembered values");
    // And so does a fresh reader of what was written.
    TIniStore again(path);
    const std::vector<TRecentFile> reread = TRecentFiles(again).List();
    check(!reread.empty() && reread.front().path == QStringLiteral("/fuzz/new.txt"), "written first");
    return 0;
}
