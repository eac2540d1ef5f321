#pragma once
// The files opened last, newest first, each with what the editor puts back
// when it is opened again: the code page it was read or saved in, the caret
// and the first visible line. Kept in the INI file (settings/IniStore), one
// group per file under [Recent], so that two windows writing their own files
// merge instead of overwriting each other's list.
//
// What the file holds is checked entry by entry: an entry whose path, caret,
// line or time is missing or out of range is ignored (and dropped at the next
// write); an unknown code page only drops the remembered page.

#include <QString>

#include <optional>
#include <vector>

class TIniStore;

struct TRecentFile {
    QString path;       // absolute
    QString page;       // the file code page's key; empty when none is remembered
    qint64 caret = 0;   // position in the text
    qint64 firstLine = 0; // the line at the top of the view
    qint64 time = 0;    // orders the list: larger is newer
};

class TRecentFiles {
public:
    static constexpr int MaxFiles = 10;

    explicit TRecentFiles(TIniStore &store) : store_(store) {}

    // The remembered files, newest first, at most MaxFiles, as the file
    // holds them now.
    std::vector<TRecentFile> List() const;
    // The entry of this path (made absolute), if remembered.
    std::optional<TRecentFile> Find(const QString &path) const;
    // Puts the file at the front (its time becomes the newest) and writes at
    // once; entries beyond MaxFiles and damaged ones are removed.
    void Remember(TRecentFile file);
    void Forget(const QString &path);

private:
    struct Entry {
        QString group;
        TRecentFile file;
    };
    // Every entry of the file: valid ones, newest first, one per path; the
    // groups of the others in rejected.
    std::vector<Entry> read(QStringList *rejected = nullptr) const;

    TIniStore &store_;
};
