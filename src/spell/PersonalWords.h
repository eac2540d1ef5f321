#pragma once
// The user's own words: a text file, one word a line, in UTF-8, that the
// spelling check accepts besides the dictionaries. A line that is not valid
// UTF-8, holds a character Windows-1251 lacks, or is too long for a word is
// passed over, so a damaged file costs only its damaged lines.

#include <QString>

#include <string>
#include <string_view>
#include <unordered_set>

class PersonalWords {
public:
    // Reads the file at path, if there is one.
    explicit PersonalWords(QString path);

    const QString &path() const { return path_; }

    // Letter case aside: "Кварк" is known once "кварк" is, and the other way.
    bool contains(std::string_view cp1251Word) const;

    // Adds the word and appends it to the file, keeping every byte already
    // there (damaged lines too). The word is known for this run even when
    // the file cannot be written; false then.
    bool add(std::string_view cp1251Word);

    // The largest file read; past it the rest is left unread.
    static constexpr qint64 MaxFileSize = 16 << 20;

private:
    QString path_;
    std::unordered_set<std::string> words_; // lower case
};
