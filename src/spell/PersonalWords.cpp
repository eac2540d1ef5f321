#include "spell/PersonalWords.h"

#include "codepage/CaseMap.h"
#include "file/FileError.h"
#include "file/ReadOpen.h"
#include "file/SafeSave.h"
#include "spell/WordEncoding.h"
#include "spell/WordSplit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The file's first limit bytes; none when it is there but cannot be read.
std::optional<std::string> readUpTo(const QString &path, qint64 limit) {
    QFile f(path);
    if (!f.exists())
        return std::string();
    // Only a regular file: a FIFO in its place would hold the start forever.
    try {
        if (!f.open(OpenRegularFile(path), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            return std::nullopt;
    } catch (const EFileError &) {
        return std::nullopt;
    }
    const QByteArray data = f.read(limit);
    return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

} // namespace

PersonalWords::PersonalWords(QString path) : path_(std::move(path)) {
    if (path_.isEmpty())
        return;
    const std::string bytes = readUpTo(path_, MaxFileSize).value_or(std::string());
    std::string_view rest = bytes;
    if (rest.substr(0, 3) == "\xEF\xBB\xBF")
        rest.remove_prefix(3);
    while (!rest.empty()) {
        const std::size_t eol = rest.find('\n');
        std::string_view line = rest.substr(0, eol);
        rest.remove_prefix(eol == std::string_view::npos ? rest.size() : eol + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.size() > 4 * MaxWordLength)
            continue;
        const std::optional<std::string> word = decodeWord(line, DictEncoding::Utf8);
        if (word && !word->empty() && word->size() <= MaxWordLength && word->find('\0') == std::string::npos)
            words_.insert(casemap::lower(*word));
    }
}

bool PersonalWords::contains(std::string_view word) const { return words_.count(casemap::lower(word)) != 0; }

bool PersonalWords::add(std::string_view word) {
    if (word.empty())
        return false;
    words_.insert(casemap::lower(word));
    if (path_.isEmpty())
        return false;
    // What another window added since this one read the file stays: the
    // file is read again and the word goes after it.
    const QFileInfo info(path_);
    if (info.exists() && info.size() > MaxFileSize)
        return false; // not ours to rewrite without reading all of it
    std::optional<std::string> old = readUpTo(path_, MaxFileSize);
    if (!old)
        return false; // never replace what could not be read
    std::string &bytes = *old;
    if (!bytes.empty() && bytes.back() != '\n')
        bytes += '\n';
    const std::string line = *encodeWord(word, DictEncoding::Utf8) + '\n';
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    try {
        SafeSave(path_, {bytes, line});
    } catch (const std::exception &) {
        return false;
    }
    return true;
}
