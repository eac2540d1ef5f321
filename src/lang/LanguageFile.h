#pragma once
// Reading language files: 8-bit text lines of key "=" value. Values are
// Windows-1251 bytes, taken verbatim; only the blank (code 32) is trimmed.

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TLanguageEntry {
    std::string key;   // as written in the file; LowerKey() gives the key matched
    std::string value; // never empty, never begins with a blank or "="
};

// A language file is a few kilobytes; anything above this is not one and is
// treated as unreadable, so a stray huge file cannot exhaust memory.
inline constexpr qint64 MaxLanguageFileSize = 1024 * 1024;

// The longest text a language file may give a caption or a message; the rest
// of a longer value is dropped. Menus, buttons and message boxes lay out
// their whole text at every paint, so a value of a megabyte on one line
// would freeze the window, while real captions and messages stay far below.
inline constexpr std::size_t MaxLanguageValueLength = 1024;

// Splits at CR LF, CR and LF. A break at the very end does not start another
// line. The views point into bytes.
std::vector<std::string_view> SplitLines(std::string_view bytes);

// One line by the language-file rule: skip leading blanks; the key runs up to
// the first "=", less trailing blanks; after that "=" every blank and "=" is
// skipped and the value is the rest, less trailing blanks. A line without "="
// gives nothing. So does a line whose key or value comes out empty: an empty
// key matches nothing, and an empty value is skipped so that a half-filled
// template cannot blank out a menu, a button or a message.
std::optional<TLanguageEntry> ParseLanguageLine(std::string_view line);

// Every entry of a file's bytes, in file order (so a later line for the same
// key wins when they are applied in order). Linear in the size of bytes.
std::vector<TLanguageEntry> ParseLanguageText(std::string_view bytes);

// Reads and parses the file at path. Returns false, leaving entries empty,
// when the file cannot be read: missing, not a regular file, no access, or
// larger than MaxLanguageFileSize. Never throws.
bool ReadLanguageFile(const QString &path, std::vector<TLanguageEntry> &entries);
