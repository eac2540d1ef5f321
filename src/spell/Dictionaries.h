#pragma once
// The dictionaries the spelling check uses: Russian for Cyrillic words and
// English for Latin ones, found in the system's dictionary folders. Loading
// them takes a fifth of a second or more, so a set is loaded once per
// process and shared by every window; a window that will check starts the
// load on a worker thread as it comes up, so that its first paint does not
// wait the whole time.

#include "spell/HunspellDictionary.h"

#include <QString>
#include <QStringList>

#include <functional>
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

// Starts loading the set of those folders on a worker thread, unless it is
// loaded or loading already (or no thread can be had: then the first
// SharedDictionaries call loads it).
void PreloadDictionaries(const QStringList &folders);
// The set of those folders: loaded at the first call for them, or by the
// load PreloadDictionaries began, waited for.
std::shared_ptr<const DictionarySet> SharedDictionaries(const QStringList &folders);
// Whether a load PreloadDictionaries began for those folders is still
// running (a paint then shows the text without waiting for it).
bool DictionariesLoading(const QStringList &folders);

// Whether PreloadDictionaries loads on a worker (the default). Off, it does
// nothing and the first use loads the set: what tests of the first paint of
// a window want.
void SetDictionariesPreload(bool on);
// For tests: run on the worker before it loads a set.
void SetDictionaryLoadHook(std::function<void()> hook);
