#pragma once
// The settings store: the record the editor remembers between runs, the
// executable's folder it is found from, and its file.

#include "settings/IniStore.h"
#include "settings/SettingsRecord.h"

#include <QString>

class TSettingsStore {
public:
    // exeDir: the executable's folder with a trailing separator.
    explicit TSettingsStore(const QString &exeDir) : ExeDir(exeDir), Ini(IniFilePath(exeDir)) {}

    TSettingsRecord Settings{};
    const QString ExeDir;
    // What the fixed record cannot hold: the recent files and the newer
    // switches.
    TIniStore Ini;

    // Where the file is now (it depends on whether the executable's folder is
    // writable, so it is asked afresh at each load and write).
    QString FilePath() const { return SettingsFilePath(ExeDir); }
    // Reads the file, or applies the defaults when it is not valid; returns
    // whether the file was valid.
    bool Load() { return LoadSettingsRecord(Settings, FilePath(), ExeDir); }
    // Nothing to tell the user when this fails: the old file stays whole.
    bool Write() const { return WriteSettingsFile(Settings, FilePath()); }
};
