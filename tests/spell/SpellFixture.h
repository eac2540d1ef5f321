#pragma once
// Small Hunspell dictionaries written for a test: a Russian one in KOI8-R
// (so every word must be converted on its way in and out) and an English
// one in UTF-8, in a folder of their own.

#include "codepage/Utf8.h"
#include "codepage/CodePages.h"
#include "support/TempDir.h"

#include <QTemporaryDir>

#include <string>
#include <vector>

namespace spelltest {

// Windows-1251 bytes of UTF-8 text written in a test.
inline std::string w(const char *utf8) { return Utf8ToWin(utf8); }

inline std::string toKoi(const std::string &cp1251) {
    std::string out = cp1251;
    for (char &c : out)
        c = static_cast<char>(codepages::WinToKoiTable[static_cast<unsigned char>(c)]);
    return out;
}

inline std::string dicFile(const std::vector<std::string> &words) {
    std::string out = std::to_string(words.size()) + "\n";
    for (const std::string &word : words)
        out += word + "\n";
    return out;
}

struct DictionaryFolder {
    QTemporaryDir dir;
    QString path() const { return dir.path(); }

    // The words are given in UTF-8.
    void writeRussian(const std::vector<const char *> &words, const QString &name = QStringLiteral("ru_RU")) {
        std::vector<std::string> koi;
        for (const char *word : words)
            koi.push_back(toKoi(w(word)));
        writeBytes(dir.filePath(name + ".aff"), "SET KOI8-R\nTRY \xC1\xC2\n");
        writeBytes(dir.filePath(name + ".dic"), dicFile(koi));
    }
    void writeEnglish(const std::vector<const char *> &words, const QString &name = QStringLiteral("en_US")) {
        writeBytes(dir.filePath(name + ".aff"), "SET UTF-8\nTRY esiarntolcdugmphbyfvkwz\n");
        writeBytes(dir.filePath(name + ".dic"), dicFile({words.begin(), words.end()}));
    }
};

} // namespace spelltest
