// Language files applied to the main window and the text table.

#include "shell/Main.h"

#include "lang/LanguageFile.h"
#include "lang/LanguageKeys.h"
#include "platform/ActionList.h"
#include "platform/Application.h"
#include "platform/Cp1251.h"
#include "platform/FileNames.h"

#include <QMenu>

void TForm1::LoadLanguageFile(const QString &path) {
    // The directory is remembered even when the file turns out unreadable,
    // so the next View > Language starts where the user last looked.
    SetPath(Settings.LangDir, ExtractFilePath(path));

    std::vector<TLanguageEntry> entries;
    if (!ReadLanguageFile(path, entries)) {
        // Dropped silently: the texts stay and the next start does not try again.
        SetPath(Settings.LangFile, QString());
        return;
    }
    SetPath(Settings.LangFile, ExtractFileName(path));
    for (const TLanguageEntry &entry : entries)
        ApplyLanguageEntry(entry.key, entry.value);
}

void TForm1::ApplyLanguageEntry(const std::string &key, const std::string &fullValue) {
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
    for (const char *name : {target.target, target.target2}) {
        if (!name)
            continue;
        const QLatin1String targetName(name);
        bool found = false;
        for (QMenu *menu : {File1, Edit1, View1, Search1, Help1, Convert1, Convert2}) {
            if (menu && menu->objectName() == targetName) {
                menu->setTitle(text);
                found = true;
                break;
            }
        }
        if (found)
            continue;
        for (TAction *action : ActionList->actions()) {
            if (action->name() == targetName) {
                action->SetCaption(text);
                break;
            }
        }
    }
}

void TForm1::ViewLanguageExecute() {
    OpenLangDialog.defaultExt = QStringLiteral("lng");
    OpenLangDialog.filter = tr("Language Files (*.lng)|*.lng|All Files (*.*)|*.*");
    OpenLangDialog.initialDir = GetPath(Settings.LangDir);
    OpenLangDialog.fileName = GetPath(Settings.LangFile);
    if (Application.dialogs().OpenFile(this, OpenLangDialog))
        LoadLanguageFile(OpenLangDialog.fileName);
}
