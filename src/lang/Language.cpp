// Language files applied to the captions and the text table.

#include "lang/Language.h"

#include "lang/LanguageFile.h"
#include "lang/LanguageKeys.h"
#include "platform/Application.h"
#include "codepage/Cp1251.h"
#include "file/FileNames.h"
#include "settings/SettingsRecord.h"

#include <QCoreApplication>
#include <QFileInfo>

TLanguage::TLanguage(TApplication &application, QWidget &owner, TSettingsRecord &settings)
    : application_(application), owner_(owner), settings_(settings) {}

void TLanguage::LoadLanguageFile(const QString &path) {
    // The directory is remembered even when the file turns out unreadable,
    // so the next View > Language starts where the user last looked.
    SetPath(settings_.LangDir, ExtractFilePath(path));

    std::vector<TLanguageEntry> entries;
    if (!ReadLanguageFile(path, entries)) {
        // Dropped silently: the texts stay and the next start does not try again.
        SetPath(settings_.LangFile, QString());
        return;
    }
    SetPath(settings_.LangFile, ExtractFileName(path));
    for (const TLanguageEntry &entry : entries)
        ApplyLanguageEntry(entry.key, entry.value);
}

void TLanguage::ApplyLanguageEntry(const std::string &key, const std::string &fullValue) {
    const std::string lowered = LowerKey(key);
    const std::string value = fullValue.substr(0, MaxLanguageValueLength);
    const int index = CaptionKeyIndex(lowered);
    if (index < 0) {
        UiStrings.set(lowered, value); // an unknown key changes nothing
        return;
    }

    // Menus take "&" as the accelerator mark, as the dialogs' buttons and
    // labels do; window titles and message boxes show it as it stands.
    const QString text = cp1251::decode(value);
    // "convert" names two menus, the main menu's and the popup menu's.
    const TCaptionKey &target = CaptionKeys()[std::size_t(index)];
    for (const char *name : {target.target, target.target2})
        if (name && OnCaption)
            OnCaption(QLatin1String(name), text);
}

void TLanguage::ChooseLanguageFile() {
    OpenLangDialog.defaultExt = QStringLiteral("lng");
    OpenLangDialog.filter =
        QCoreApplication::translate("TLanguage", "Language Files (*.lng)|*.lng|All Files (*.*)|*.*");
    OpenLangDialog.initialDir = GetPath(settings_.LangDir);
    OpenLangDialog.fileName = GetPath(settings_.LangFile);
    if (application_.dialogs().OpenFile(&owner_, OpenLangDialog))
        LoadLanguageFile(OpenLangDialog.fileName);
}

QString SystemLanguageFile(const QString &langDir, const QLocale &locale) {
    const QLocale::Language language = locale.language();
    if (language == QLocale::English || language == QLocale::C || language == QLocale::AnyLanguage)
        return QString();
    const QString path = langDir + QLocale::languageToString(language).toLower() + QStringLiteral(".lng");
    return QFileInfo(path).isFile() ? path : QString();
}
