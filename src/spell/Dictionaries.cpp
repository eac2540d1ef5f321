#include "spell/Dictionaries.h"

#include <QDir>
#include <QFileInfo>

#include <map>

namespace {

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

DictionaryFiles FindDictionary(const QStringList &folders, const QString &language, const QString &preferred) {
    for (const QString &folder : folders) {
        const QDir dir(folder);
        if (!dir.exists())
            continue;
        if (DictionaryFiles files = filesIn(dir, preferred); files.found())
            return files;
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

std::shared_ptr<const DictionarySet> SharedDictionaries(const QStringList &folders) {
    static std::map<QStringList, std::shared_ptr<const DictionarySet>> loaded;
    std::shared_ptr<const DictionarySet> &set = loaded[folders];
    if (!set) {
        auto fresh = std::make_shared<DictionarySet>();
        if (const DictionaryFiles ru = findRussian(folders); ru.found())
            fresh->russian = HunspellDictionary::open(ru.aff, ru.dic);
        if (const DictionaryFiles en = findEnglish(folders); en.found())
            fresh->english = HunspellDictionary::open(en.aff, en.dic);
        set = std::move(fresh);
    }
    return set;
}
