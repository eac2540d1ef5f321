/*
 * Turns the bytes of a language file into key and value pairs. ReadLanguageFile opens the file and
 * bounds its size, then hands the bytes on to be split into lines, each cut at its first "=". The
 * pieces are views into the byte array until ParseLanguageLine copies them into strings, so the
 * entries outlive that array.
 */
#include "lang/LanguageFile.h"

#include "file/ReadOpen.h"
#include "file/FileError.h"

#include <QFile>

namespace {

constexpr char Blank = ' ';

std::string_view trimTrailingBlanks(std::string_view s) {
    while (!s.empty() && s.back() == Blank)
        s.remove_suffix(1);
    return s;
}

} // namespace

std::vector<std::string_view> SplitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(bytes.substr(start, i - start));
            // CR LF is one break: in "a\r\nb" the step is 2 and the next line starts at index 3.
            // LF CR is two breaks with an empty line between.
            i += (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < bytes.size())
        lines.push_back(bytes.substr(start));
    return lines;
}

std::optional<TLanguageEntry> ParseLanguageLine(std::string_view line) {
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;

    std::size_t keyStart = 0;
    while (keyStart < eq && line[keyStart] == Blank)
        ++keyStart;
    const std::string_view key = trimTrailingBlanks(line.substr(keyStart, eq - keyStart));

    // Starting on the "=" itself lets one loop skip it with whatever follows: " save as == A = B "
    // gives the key "save as" and the value "A = B".
    std::size_t valueStart = eq;
    while (valueStart < line.size() && (line[valueStart] == Blank || line[valueStart] == '='))
        ++valueStart;
    const std::string_view value = trimTrailingBlanks(line.substr(valueStart));

    if (key.empty() || value.empty())
        return std::nullopt;
    return TLanguageEntry{std::string(key), std::string(value)};
}

std::vector<TLanguageEntry> ParseLanguageText(std::string_view bytes) {
    std::vector<TLanguageEntry> entries;
    for (std::string_view line : SplitLines(bytes))
        if (auto entry = ParseLanguageLine(line))
            entries.push_back(std::move(*entry));
    return entries;
}

bool ReadLanguageFile(const QString &path, std::vector<TLanguageEntry> &entries) {
    entries.clear();
    // Devices and pipes could feed bytes forever or block: only plain files,
    // judged on what was opened.
    QFile file;
    try {
        if (!file.open(OpenRegularFile(path), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            return false;
    } catch (const EFileError &) {
        return false;
    }
    if (file.size() > MaxLanguageFileSize)
        return false;
    // Read at most one byte past the limit, in case the file grew meanwhile.
    const QByteArray bytes = file.read(MaxLanguageFileSize + 1);
    // A failed read may still return some bytes, so the error is checked too. Exactly 1048576
    // bytes pass; one more is refused.
    if (file.error() != QFileDevice::NoError || bytes.size() > MaxLanguageFileSize)
        return false;
    entries = ParseLanguageText(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    return true;
}
