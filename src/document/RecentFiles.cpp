#include "document/RecentFiles.h"

#include "codepage/FileCodePage.h"
#include "file/NativeName.h"
#include "settings/IniStore.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

const QString Section = QStringLiteral("Recent");
constexpr qint64 MaxPosition = 0x7FFFFFF0; // the editor's largest text

QString key(const QString &group, const char *name) {
    return Section + QLatin1Char('/') + group + QLatin1Char('/') + QLatin1String(name);
}

// A path as the list keeps it: absolute and clean.
QString normalized(const QString &path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// The group of a path (given as its bytes): stable, and free of the
// characters INI keys escape. It is made of the name's own bytes, so that two
// names that differ only in bytes that are no UTF-8 are two entries.
QString groupOf(const QByteArray &native) {
    return QString::fromLatin1(QCryptographicHash::hash(native, QCryptographicHash::Sha1).toHex().left(16));
}

// The INI file holds text, and a name that is no UTF-8 (written under a
// KOI8-R or Latin-1 system) cannot be spelt in it: such a name's bytes are
// kept beside its readable path, in hex. Empty for every other name.
QString bytesOf(const QString &path, const QByteArray &native) {
    return native == path.toUtf8() ? QString() : QString::fromLatin1(native.toHex());
}

// The name that kept bytes spell, or an empty string where they are no
// bytes of a name.
QString nameOfBytes(const QString &hex) {
    if (hex.isEmpty() || hex.size() % 2 != 0)
        return {};
    const bool digits = std::all_of(hex.begin(), hex.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
    });
    const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
    return digits && !bytes.contains('\0') ? NameFromNative(bytes) : QString();
}

bool plausiblePath(const QString &path) {
    if (path.isEmpty() || !QDir::isAbsolutePath(path) || path.size() > TIniStore::MaxStringLength)
        return false;
    // A control character (a line break, a NUL) in a path is a forged entry,
    // not a file anyone opened.
    return std::none_of(path.begin(), path.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

} // namespace

std::vector<TRecentFiles::Entry> TRecentFiles::read(QStringList *rejected) const {
    store_.Reload();
    const TIniStore::Look look(store_);
    std::vector<Entry> entries;
    for (const QString &group : store_.Groups(Section)) {
        Entry entry{group, {}};
        TRecentFile &file = entry.file;
        file.path = store_.String(key(group, "path"));
        if (const QString spelt = nameOfBytes(store_.String(key(group, "bytes"))); !spelt.isEmpty())
            file.path = spelt;
        file.caret = store_.Int(key(group, "caret"), -1, 0, MaxPosition);
        file.firstLine = store_.Int(key(group, "line"), -1, 0, MaxPosition);
        file.time = store_.Int(key(group, "time"), -1, 0, std::numeric_limits<qint64>::max());
        if (!plausiblePath(file.path) || file.caret < 0 || file.firstLine < 0 || file.time < 0) {
            if (rejected)
                rejected->append(group);
            continue;
        }
        file.path = QDir::cleanPath(file.path);
        const QString page = store_.String(key(group, "page"));
        if (FindFileCodePage(page.toStdString()))
            file.page = page;
        entries.push_back(std::move(entry));
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        return a.file.time != b.file.time ? a.file.time > b.file.time : a.file.path < b.file.path;
    });
    // One entry per path, the newest.
    std::vector<Entry> unique;
    for (Entry &entry : entries) {
        const bool seen = std::any_of(unique.begin(), unique.end(),
                                      [&](const Entry &kept) { return kept.file.path == entry.file.path; });
        if (seen) {
            if (rejected)
                rejected->append(entry.group);
        } else {
            unique.push_back(std::move(entry));
        }
    }
    return unique;
}

std::vector<TRecentFile> TRecentFiles::List() const {
    std::vector<TRecentFile> files;
    for (Entry &entry : read()) {
        if (files.size() == MaxFiles)
            break;
        files.push_back(std::move(entry.file));
    }
    return files;
}

std::optional<TRecentFile> TRecentFiles::Find(const QString &path) const {
    const QString wanted = normalized(path);
    for (const TRecentFile &file : List())
        if (file.path == wanted)
            return file;
    return std::nullopt;
}

void TRecentFiles::Remember(TRecentFile file) {
    file.path = normalized(file.path);
    if (!plausiblePath(file.path))
        return;
    if (!file.page.isEmpty() && !FindFileCodePage(file.page.toStdString()))
        file.page.clear();
    file.caret = std::clamp<qint64>(file.caret, 0, MaxPosition);
    file.firstLine = std::clamp<qint64>(file.firstLine, 0, MaxPosition);

    QStringList drop;
    const std::vector<Entry> entries = read(&drop);
    // Newer than every entry, also when the clock went back or two files
    // are remembered within one millisecond.
    file.time = QDateTime::currentMSecsSinceEpoch();
    if (!entries.empty())
        file.time = std::max(file.time, entries.front().file.time + 1);
    int kept = 1;
    for (const Entry &entry : entries) {
        if (entry.file.path == file.path)
            drop.append(entry.group);
        else if (kept < MaxFiles)
            ++kept;
        else
            drop.append(entry.group);
    }
    const QByteArray native = NativeName(file.path);
    const QString group = groupOf(native);
    drop.removeAll(group);
    TIniStore::Batch batch(store_);
    for (const QString &old : drop)
        store_.Remove(Section + QLatin1Char('/') + old);
    store_.SetString(key(group, "path"), file.path);
    if (const QString bytes = bytesOf(file.path, native); !bytes.isEmpty())
        store_.SetString(key(group, "bytes"), bytes);
    else
        store_.Remove(key(group, "bytes"));
    store_.SetString(key(group, "page"), file.page);
    store_.SetInt(key(group, "caret"), file.caret);
    store_.SetInt(key(group, "line"), file.firstLine);
    store_.SetInt(key(group, "time"), file.time);
}

void TRecentFiles::Forget(const QString &path) {
    const QString wanted = normalized(path);
    TIniStore::Batch batch(store_);
    for (const Entry &entry : read())
        if (entry.file.path == wanted)
            store_.Remove(Section + QLatin1Char('/') + entry.group);
}
