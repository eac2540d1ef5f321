/*
 * Finds Hunspell file pairs for Russian and English and shares one loaded set among the callers
 * that name the same folder list. A preload starts the work on another thread; SharedDictionaries
 * waits for that load, or runs it itself when none was begun. The map of futures is touched only
 * under its lock, while loading and waiting happen outside it.
 */
#include "spell/Dictionaries.h"

#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <mutex>
#include <system_error>

namespace {

// Both files must exist; a lone .aff or .dic counts as no dictionary.
DictionaryFiles filesIn(const QDir &dir, const QString &base) {
    const QString aff = dir.filePath(base + QLatin1String(".aff"));
    const QString dic = dir.filePath(base + QLatin1String(".dic"));
    if (QFileInfo(aff).isFile() && QFileInfo(dic).isFile())
        return {aff, dic};
    return {};
}

DictionaryFiles findRussian(const QStringList &folders) {
    return FindDictionary(folders, QStringLiteral("ru"), QStringLiteral("ru_RU"));
}

DictionaryFiles findEnglish(const QStringList &folders) {
    return FindDictionary(folders, QStringLiteral("en"), QStringLiteral("en_US"));
}

} // namespace

QStringList DefaultDictionaryFolders() {
    return {QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/local/share/hunspell"),
            QStringLiteral("/usr/share/myspell/dicts"), QStringLiteral("/usr/share/myspell")};
}

// Folder order outranks the preferred name: with only en_GB in the first folder and en_US in the
// second, en_GB is returned.
DictionaryFiles FindDictionary(const QStringList &folders, const QString &language, const QString &preferred) {
    for (const QString &folder : folders) {
        const QDir dir(folder);
        if (!dir.exists())
            continue;
        if (DictionaryFiles files = filesIn(dir, preferred); files.found())
            return files;
        // Sorted by name, so the fallback is predictable: en_AU is tried before en_GB, and one
        // lacking its .dic is passed over.
        const QStringList names = dir.entryList({language + QLatin1String(".aff"), language + QLatin1String("_*.aff")},
                                                QDir::Files | QDir::Readable, QDir::Name);
        for (const QString &name : names)
            if (DictionaryFiles files = filesIn(dir, QFileInfo(name).completeBaseName()); files.found())
                return files;
    }
    return {};
}

bool DictionariesFound(const QStringList &folders) {
    return findRussian(folders).found() || findEnglish(folders).found();
}

namespace {

using LoadedSet = std::shared_future<std::shared_ptr<const DictionarySet>>;

// A language without files is skipped, so a set may hold one dictionary or neither.
std::shared_ptr<const DictionarySet> load(const QStringList &folders) {
    auto fresh = std::make_shared<DictionarySet>();
    if (const DictionaryFiles ru = findRussian(folders); ru.found())
        fresh->russian = HunspellDictionary::open(ru.aff, ru.dic);
    if (const DictionaryFiles en = findEnglish(folders); en.found())
        fresh->english = HunspellDictionary::open(en.aff, en.dic);
    return fresh;
}

// The sets, each loaded or on its way; a set is never dropped, so the
// process's end waits for a load still running.
std::map<QStringList, LoadedSet> &sets() {
    static std::map<QStringList, LoadedSet> loaded;
    return loaded;
}

std::mutex &setsLock() {
    static std::mutex lock;
    return lock;
}

std::atomic<bool> preloading{true};
std::function<void()> loadHook; // set by tests before any load begins

} // namespace

void SetDictionariesPreload(bool on) { preloading = on; }
void SetDictionaryLoadHook(std::function<void()> hook) { loadHook = std::move(hook); }

bool DictionariesLoading(const QStringList &folders) {
    const std::lock_guard<std::mutex> hold(setsLock());
    const auto it = sets().find(folders);
    // A load still deferred reports deferred, not timeout, so a set that nobody has begun to load
    // does not count as loading.
    return it != sets().end() &&
           it->second.wait_for(std::chrono::seconds(0)) == std::future_status::timeout;
}

void PreloadDictionaries(const QStringList &folders) {
    const std::lock_guard<std::mutex> hold(setsLock());
    // The exact list is the key, so the same folders in another order load as a separate set.
    if (!preloading || sets().count(folders) != 0)
        return;
    try {
        sets().emplace(folders, std::async(std::launch::async, [folders, hook = loadHook] {
                                    if (hook)
                                        hook();
                                    return load(folders);
                                }).share());
    } catch (const std::system_error &) {
        // No thread to be had: the first use loads the set itself.
    }
}

std::shared_ptr<const DictionarySet> SharedDictionaries(const QStringList &folders) {
    LoadedSet set;
    {
        const std::lock_guard<std::mutex> hold(setsLock());
        // A deferred load runs inside the first get(), on that caller's thread; others asking for
        // the same list meanwhile wait for its result.
        auto it = sets().find(folders);
        if (it == sets().end())
            it = sets().emplace(folders, std::async(std::launch::deferred, load, folders).share()).first;
        // Copied so that the wait below runs without the lock; held through a load, it would block
        // DictionariesLoading and callers wanting other sets.
        set = it->second;
    }
    try {
        return set.get();
    } catch (...) {
        // A load that failed (no memory for the dictionaries) is tried again
        // at the next call, as if it had never begun.
        const std::lock_guard<std::mutex> hold(setsLock());
        sets().erase(folders);
        throw;
    }
}
