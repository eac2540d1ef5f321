#pragma once
// The program's language: the table of texts that messages and the small
// dialogs show, the captions a language file gives the menus, and the
// View > Language round with its dialog's state.

#include "lang/UiStrings.h"
#include "platform/Dialogs.h"

#include <QLocale>
#include <QString>

#include <functional>
#include <string>

class QWidget;
class TApplication;
struct TSettingsRecord;

// The language file of the folder for the locale's language ("russian.lng"
// for Russian), when the folder has it; empty for English, whose texts are
// the program's own, and for a language no file is offered for.
QString SystemLanguageFile(const QString &langDir, const QLocale &locale);

class TLanguage {
public:
    // owner: the language dialog's owner. settings: the language file and its
    // folder are read and remembered there.
    TLanguage(TApplication &application, QWidget &owner, TSettingsRecord &settings);

    TUiStrings UiStrings;
    TFileDialogState OpenLangDialog;

    // A caption key named the menu or action target (an object name); the
    // window gives it the text.
    std::function<void(const QString &target, const QString &text)> OnCaption;

    // Applies every entry of the file; an unreadable file changes no text
    // and is forgotten.
    void LoadLanguageFile(const QString &path);
    void ApplyLanguageEntry(const std::string &key, const std::string &value);
    // View > Language: the open dialog on the language folder, then the file
    // chosen.
    void ChooseLanguageFile();

private:
    TApplication &application_;
    QWidget &owner_;
    TSettingsRecord &settings_;
};
