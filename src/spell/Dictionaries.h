#pragma once
// The dictionaries the spelling check uses: Russian for Cyrillic words and
// English for Latin ones, found in the system's dictionary folders. Loading
// one takes most of a second, so a set is loaded once per process, on first
// need, and shared by every window.

#include "spell/HunspellDictionary.h"

#include <QString>
#include <QStringList>

#include <memory>

// The system's Hunspell folders, in the order they are searched.
QStringList DefaultDictionaryFolders();

struct DictionaryFiles {
    QString aff;
    QString dic;
    bool found() const { return !aff.isEmpty(); }
};

// The first dictionary of a language in the folders: the preferred name
// ("ru_RU"), else any other of the language ("ru", "ru_UA"), in name order;
// both files must be there. language is the two-letter code.
DictionaryFiles FindDictionary(const QStringList &folders, const QString &language, const QString &preferred);

struct DictionarySet {
    std::unique_ptr<HunspellDictionary> russian;
    std::unique_ptr<HunspellDictionary> english;
};

// Whether the folders hold a Russian or an English dictionary; reads no
// dictionary.
bool DictionariesFound(const QStringList &folders);

// The set of those folders, loaded at the first call for them.
std::shared_ptr<const DictionarySet> SharedDictionaries(const QStringList &folders);
