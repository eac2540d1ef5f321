#pragma once
// Words between the document's code page (Windows-1251) and the encoding a
// dictionary declares (its affix file's SET line): UTF-8 for the Debian
// dictionaries, KOI8-R, Windows-1251 or ISO 8859-5 for older Russian ones,
// ISO 8859-1 (the default) for older English ones.

#include <optional>
#include <string>
#include <string_view>

enum class DictEncoding { Utf8, Koi8r, Cp1251, Iso8859_5, Iso8859_1, Unknown };

// The encoding a dictionary names ("UTF-8", "KOI8-R", "microsoft-cp1251",
// "ISO8859-5", ...), in any letter case; Unknown for any other.
DictEncoding dictEncodingFromName(std::string_view name);

// The word in the dictionary's encoding; none when it has no such letters
// (a Cyrillic word for an ISO 8859-1 dictionary). In an encoding of
// unknown kind only plain ASCII words pass, as every dictionary encoding
// keeps ASCII.
std::optional<std::string> encodeWord(std::string_view cp1251Word, DictEncoding encoding);

// A word from the dictionary (a suggestion) in Windows-1251; none when it
// holds a character the code page lacks or bytes that are not valid in the
// encoding.
std::optional<std::string> decodeWord(std::string_view dictWord, DictEncoding encoding);

// The same for a word of a UTF-8 document: to a UTF-8 dictionary as it is;
// to a one-byte one when its page holds every letter. And back: a
// suggestion as UTF-8, none when its bytes are not valid in the encoding.
std::optional<std::string> encodeUtf8Word(std::string_view utf8Word, DictEncoding encoding);
std::optional<std::string> decodeUtf8Word(std::string_view dictWord, DictEncoding encoding);
