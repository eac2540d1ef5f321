#include "settings/IniStore.h"

#include "file/FileIdentity.h"
#include "settings/SettingsRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <map>
#include <mutex>
#include <string_view>

namespace {

const char *const IniFileName = "Quillery.ini";

// Whether a value's bytes hold a character escape that could spell a
// serialised value: a line continued by a backslash, or an escape "\x..." of
// a printable character. Neither is written here: a backslash is written
// doubled, and escapes stand for control characters and for a hex digit
// right after one (which would else read as part of it).
bool escapesSpellText(const char *bytes, qsizetype size) {
    constexpr std::string_view hex = "0123456789abcdef";
    qsizetype backslashes = 0;
    qsizetype escapeEnd = -1; // where the last escape ended
    for (qsizetype i = 0; i < size; ++i) {
        const char c = bytes[i];
        if (backslashes % 2 == 1) {
            if (c == '\n' || c == '\r')
                return true;
            if (c == 'x' || c == 'X') {
                long code = 0;
                qsizetype k = i + 1;
                for (; k < size; ++k) {
                    const auto d = hex.find(char(bytes[k] | 0x20));
                    if (d == std::string_view::npos)
                        break;
                    code = std::min(code * 16 + long(d), 0x110000L);
                }
                const bool hexDigit = code < 0x7F && hex.find(char(code | 0x20)) != std::string_view::npos;
                if (k > i + 1 && code >= 0x20 && code < 0x7F && !(hexDigit && escapeEnd == i - 1))
                    return true;
                escapeEnd = k;
            } else {
                escapeEnd = i + 1; // "\0", "\t", "\\" and the like
            }
        }
        backslashes = c == '\\' ? backslashes + 1 : 0;
    }
    return false;
}

// Calls part(begin, end) for every stretch of the bytes that QSettings could
// read as a value, splitting lines as it does: a backslash takes the byte
// after it along (a line break too, which continues the line), quotes hold
// line breaks, '=' and ';' as they are, and ';' ends a line and, first on
// it, makes it a comment. Only a key is left out: a backslash in one is the
// "/" between its groups ("a/x41" is written "a\x41"), never an escape,
// and no key becomes a value. Whatever could be read otherwise (a section
// line, a line without '=', a key with quotes) is given whole.
template <class Part>
void forEachValue(const QByteArray &bytes, Part &&part) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    const qsizetype size = bytes.size();
    const char *const data = bytes.constData();
    qsizetype pos = 0;
    while (pos < size) {
        qsizetype start = pos;
        while (start < size && space(data[start]))
            ++start;
        qsizetype i = start;
        qsizetype equals = -1;
        bool quoted = false;
        while (i < size) {
            const char c = data[i++];
            if (c == '=') {
                if (!quoted && equals < 0)
                    equals = i - 1;
            } else if (c == '\n' || c == '\r') {
                if (i == start + 1)
                    ++start;
                else if (!quoted) {
                    --i;
                    break;
                }
            } else if (c == '\\') {
                if (i < size) {
                    const char next = data[i++];
                    if (i < size && ((next == '\n' && data[i] == '\r') || (next == '\r' && data[i] == '\n')))
                        ++i;
                }
            } else if (c == '"') {
                quoted = !quoted;
            } else if (c == ';') {
                if (i == start + 1) {
                    while (i < size && data[i] != '\n' && data[i] != '\r')
                        ++i;
                    while (i < size && space(data[i]))
                        ++i;
                    start = i;
                } else if (!quoted) {
                    --i;
                    break;
                }
            }
        }
        if (i <= pos) // nothing more to read
            break;
        pos = i;
        if (start >= i)
            continue;
        const bool plainKey = equals > start && data[start] != '[' &&
                              std::string_view(data + start, std::size_t(equals - start)).find('"') == std::string_view::npos;
        const qsizetype from = plainKey ? equals + 1 : start;
        part(data + from, i - from);
    }
}

// Whether the bytes hold what this store never writes and QSettings would
// decode as a serialised value ("@Variant(...)", "@DateTime(...)", also
// spelt with escapes): such a value may ask for any amount of memory.
bool holdsSerialisedValues(const QByteArray &bytes) {
    // A value, or an element of a list, that starts so.
    for (const char *mark : {"@Variant(", "@DateTime("}) {
        for (qsizetype at = bytes.indexOf(mark); at >= 0; at = bytes.indexOf(mark, at + 1)) {
            qsizetype before = at - 1;
            while (before >= 0 && (bytes[before] == ' ' || bytes[before] == '\t' || bytes[before] == '"'))
                --before;
            if (before >= 0 && (bytes[before] == '=' || bytes[before] == ','))
                return true;
        }
    }
    bool spelt = false;
    forEachValue(bytes, [&](const char *value, qsizetype size) { spelt = spelt || escapesSpellText(value, size); });
    return spelt;
}

// Our keys are groups and names of letters, digits and "_-." joined by "/".
bool isKeyOfOurs(const QString &key) {
    if (key.isEmpty() || key.startsWith(QLatin1Char('/')) || key.endsWith(QLatin1Char('/')) ||
        key.contains(QLatin1String("//")))
        return false;
    return std::all_of(key.begin(), key.end(), [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
               (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_') || c == QLatin1Char('-') ||
               c == QLatin1Char('.') || c == QLatin1Char('/');
    });
}

// QSettings parses a section of what it read only when a key is looked up
// whose first group names that section: a key the file holds elsewhere
// ("a/b" in the general section, "Recent/x/y" in [Recent] beside a
// [Recent/x] section) reads as absent until something lists every key.
// Listing the groups parses them all, so that every read finds what is there.
void parseAll(QSettings &settings) { (void)settings.childGroups(); }

} // namespace

// What the file was like when its state was last judged: a file replaced
// since (another window's save renames a new one over it) or written in
// place differs in its number, its size or its modification time, as
// QSettings itself tells whether to read it again.
struct TIniStore::Stamp {
    FileIdentity file;
    FileState state = FileState::Absent;

    bool sameFile(const Stamp &o) const { return file == o.file; }
};

TIniStore::FileState TIniStore::state() const {
    // Asked before every read: two system calls where the file is as it was.
    Stamp now;
    now.file = IdentityOf(file_);
    if (!now.file.exists && !IsSymbolicLink(file_))
        return FileState::Absent;
    // Judged by its bytes once for each form it takes, not at every read.
    // Every store of the same file in the program shares the judgement.
    static std::mutex mutex;
    static std::map<QString, Stamp> judged;
    const std::lock_guard<std::mutex> lock(mutex);
    const auto known = judged.find(path_);
    if (known != judged.end() && known->second.sameFile(now))
        return known->second.state;
    const QFileInfo info(path_);
    if (!info.isFile()) // a FIFO would block the read, a device never end
        now.state = FileState::NotAFile;
    else if (info.size() > TIniStore::ReadLimit)
        now.state = FileState::TooLarge;
    else {
        QFile file(path_);
        now.state = file.open(QIODevice::ReadOnly) && holdsSerialisedValues(file.read(std::min(file.size(), TIniStore::ReadLimit)))
                        ? FileState::Damaged
                        : FileState::Fit;
    }
    judged[path_] = now;
    return now.state;
}

TIniStore::TIniStore(const QString &path) : path_(path), file_(path) {}

TIniStore::~TIniStore() = default;

QSettings *TIniStore::readable() const {
    // Looked at again before every read: another window may have replaced
    // the file, and QSettings re-reads a changed file when asked.
    const FileState state = looks_ > 0 ? looked_ : this->state();
    if (state == FileState::TooLarge || state == FileState::NotAFile || state == FileState::Damaged)
        return nullptr;
    if (!settings_) {
        settings_ = std::make_unique<QSettings>(path_, QSettings::IniFormat);
        parseAll(*settings_);
    }
    return settings_.get();
}

QSettings *TIniStore::writable() {
    switch (state()) {
    case FileState::NotAFile:
        return nullptr;
    case FileState::TooLarge:
    case FileState::Damaged:
        // Damaged beyond reading: it starts afresh.
        settings_.reset();
        QFile::remove(path_);
        break;
    case FileState::Absent:
        QDir().mkpath(QFileInfo(path_).absolutePath());
        break;
    case FileState::Fit:
        break;
    }
    if (!settings_) {
        settings_ = std::make_unique<QSettings>(path_, QSettings::IniFormat);
        parseAll(*settings_);
    }
    return settings_.get();
}

void TIniStore::written() {
    if (batches_ == 0)
        sync();
}

void TIniStore::sync() {
    rewriteIfDamaged();
    if (looks_ > 0) // what was written is what the look's reads take
        looked_ = state();
}

void TIniStore::rewriteIfDamaged() {
    settings_->sync();
    parseAll(*settings_);
    if (settings_->status() != QSettings::FormatError && !writtenLooksDamaged())
        return;
    // QSettings leaves a file it could not fully parse alone; ours is
    // rewritten with what could be read of it, this run's changes included.
    // Keys that are none of ours (read out of the garbage) stay behind: they
    // could come out as text the next read takes for a damaged file.
    QList<std::pair<QString, QVariant>> values;
    for (const QString &key : settings_->allKeys())
        if (isKeyOfOurs(key))
            values.append({key, settings_->value(key)});
    settings_.reset();
    QFile::remove(path_);
    settings_ = std::make_unique<QSettings>(path_, QSettings::IniFormat);
    for (const auto &[key, value] : values)
        settings_->setValue(key, value);
    settings_->sync();
}

// What QSettings wrote back of keys read out of garbage can hold text the
// next read takes for a serialised value, and would drop the whole file for.
bool TIniStore::writtenLooksDamaged() const {
    QFile file(path_);
    return file.open(QIODevice::ReadOnly) && holdsSerialisedValues(file.read(std::min(file.size(), TIniStore::ReadLimit)));
}

TIniStore::Batch::~Batch() {
    if (--store_.batches_ == 0 && store_.settings_)
        store_.sync();
}

bool TIniStore::Bool(const QString &key, bool fallback) const {
    QSettings *s = readable();
    if (!s)
        return fallback;
    const QVariant value = s->value(key);
    if (value.typeId() != QMetaType::QString)
        return fallback;
    const QString text = value.toString();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return fallback;
}

qint64 TIniStore::Int(const QString &key, qint64 fallback, qint64 min, qint64 max) const {
    QSettings *s = readable();
    if (!s)
        return fallback;
    const QVariant value = s->value(key);
    if (value.typeId() != QMetaType::QString)
        return fallback;
    bool ok = false;
    const qint64 n = value.toString().toLongLong(&ok);
    return ok && n >= min && n <= max ? n : fallback;
}

QString TIniStore::String(const QString &key, const QString &fallback) const {
    QSettings *s = readable();
    if (!s)
        return fallback;
    // A list ("a, b" unquoted), a byte array or a variant is not a string.
    const QVariant value = s->value(key);
    if (value.typeId() != QMetaType::QString)
        return fallback;
    const QString text = value.toString();
    return text.size() <= MaxStringLength ? text : fallback;
}

void TIniStore::SetBool(const QString &key, bool value) {
    SetString(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void TIniStore::SetInt(const QString &key, qint64 value) { SetString(key, QString::number(value)); }

void TIniStore::SetString(const QString &key, const QString &value) {
    if (QSettings *s = writable()) {
        s->setValue(key, value);
        written();
    }
}

void TIniStore::Remove(const QString &key) {
    if (QSettings *s = writable()) {
        s->remove(key);
        written();
    }
}

QStringList TIniStore::Groups(const QString &group) const {
    QSettings *s = readable();
    if (!s)
        return {};
    s->beginGroup(group);
    const QStringList groups = s->childGroups();
    s->endGroup();
    return groups;
}

void TIniStore::Reload() const {
    if (looks_ > 0)
        looked_ = state();
    if (QSettings *s = readable()) {
        s->sync();
        parseAll(*s);
    }
}

QString IniFilePath(const QString &exeDir) {
    return QFileInfo(SettingsFilePath(exeDir)).absolutePath() + QLatin1Char('/') + QLatin1String(IniFileName);
}
