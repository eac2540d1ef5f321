#include "settings/SettingsRecord.h"

#include "file/FileError.h"
#include "file/ReadOpen.h"

#include "file/SafeSave.h"
#include "settings/CopyLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Where the record's 32-bit integers sit; every other field is bytes.
constexpr std::size_t IntegerOffsets[] = {
    offsetof(TSettingsRecord, Version),
    offsetof(TSettingsRecord, DosFont) + offsetof(TFontRecord, Color),
    offsetof(TSettingsRecord, DosFont) + offsetof(TFontRecord, Size),
    offsetof(TSettingsRecord, WindowsFont) + offsetof(TFontRecord, Color),
    offsetof(TSettingsRecord, WindowsFont) + offsetof(TFontRecord, Size),
    offsetof(TSettingsRecord, WindowTop),
    offsetof(TSettingsRecord, WindowLeft),
    offsetof(TSettingsRecord, WindowWidth),
    offsetof(TSettingsRecord, WindowHeight),
    offsetof(TSettingsRecord, MarginTop),
    offsetof(TSettingsRecord, MarginBottom),
    offsetof(TSettingsRecord, MarginLeft),
    offsetof(TSettingsRecord, MarginRight),
};

// The same step turns host order into file order and back.
void toOrFromFileOrder(TSettingsBytes &bytes) {
    if constexpr (std::endian::native == std::endian::big)
        SwapSettingsIntegers(bytes);
}

} // namespace

void SwapSettingsIntegers(TSettingsBytes &bytes) {
    for (std::size_t offset : IntegerOffsets)
        std::reverse(bytes.begin() + offset, bytes.begin() + offset + 4);
}

TSettingsBytes EncodeSettingsRecord(const TSettingsRecord &record) {
    TSettingsBytes bytes;
    std::memcpy(bytes.data(), &record, sizeof record);
    toOrFromFileOrder(bytes);
    return bytes;
}

void DecodeSettingsRecord(const TSettingsBytes &bytes, TSettingsRecord &record) {
    TSettingsBytes host = bytes;
    toOrFromFileOrder(host);
    std::memcpy(&record, host.data(), sizeof record);
}

std::string GetShortString(const TShortString &field) {
    return std::string(field.Chars, field.Length);
}

void SetShortString(TShortString &field, std::string_view bytes) {
    const std::size_t n = std::min<std::size_t>(bytes.size(), sizeof field.Chars);
    if (n > 0) // an empty view may carry no pointer at all
        std::memcpy(field.Chars, bytes.data(), n);
    field.Length = static_cast<std::uint8_t>(n);
}

QString GetPath(const TShortString &field) {
    return QString::fromUtf8(field.Chars, field.Length);
}

void SetPath(TShortString &field, const QString &path) {
    const QByteArray utf8 = path.toUtf8();
    qsizetype n = std::min<qsizetype>(utf8.size(), sizeof field.Chars);
    // When the cut falls inside a character, drop that whole character:
    // step back while the first byte left out is a continuation byte.
    if (n < utf8.size())
        while (n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80)
            --n;
    SetShortString(field, std::string_view(utf8.constData(), static_cast<std::size_t>(n)));
}

bool ReadSettingsFile(TSettingsRecord &record, const QString &path) {
    // Only a regular file: a FIFO in its place would hold the start forever.
    QFile file;
    try {
        if (!file.open(OpenRegularFile(path), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            return false;
    } catch (const EFileError &) {
        return false;
    }
    // The file's bytes go over the record's own: whatever a short file
    // does not provide keeps what the record holds.
    TSettingsBytes bytes = EncodeSettingsRecord(record);
    char *dest = bytes.data();
    qint64 got = 0;
    bool readOk = true;
    while (got < qint64(sizeof record)) {
        const qint64 n = file.read(dest + got, qint64(sizeof record) - got);
        if (n <= 0) {
            readOk = false;
            break;
        }
        got += n;
    }
    file.close();
    DecodeSettingsRecord(bytes, record);
    const bool closeOk = file.error() == QFileDevice::NoError;
    return readOk && closeOk && record.Version == SettingsVersion;
}

void ApplyDefaults(TSettingsRecord &record, const QString &exeDir) {
    record.Version = SettingsVersion;
    SetPath(record.LastDir, DefaultDocumentDir(exeDir));

    TFontRecord &font = record.WindowsFont;
    font.Color = std::int32_t(0x80000008u); // the window text colour
    font.Size = 10;
    SetShortString(font.Name, "Courier New Cyr");
    font.Style = 0;
    font.Charset = 1;
    // Font 2 starts as a byte copy of Font 1, then takes its own face.
    std::memcpy(&record.DosFont, &record.WindowsFont, sizeof(TFontRecord));
    SetShortString(record.DosFont.Name, "MS Sans Serif");

    record.WordWrap = 1;
    record.OpenFilterIndex = 1;
    record.SaveFilterIndex = 1;
    record.WindowTop = 100;
    record.WindowLeft = 100;
    record.WindowWidth = 400;
    record.WindowHeight = 200;
    record.Maximized = 0;
    SetPath(record.LangDir, DefaultLanguageDir(exeDir));
    SetShortString(record.LangFile, {});
    record.MarginTop = 10;
    record.MarginBottom = 10;
    record.MarginRight = 10;
    record.MarginLeft = 20;
}

bool LoadSettingsRecord(TSettingsRecord &record, const QString &path, const QString &exeDir) {
    // A write in place that was cut short left the old record aside: take it
    // back before reading. Quietly, as everything about this file.
    if (const FilePath file(path); PendingBackup(file)) {
        try {
            RestoreBackup(file);
        } catch (const std::exception &) {
        }
    }
    const bool valid = ReadSettingsFile(record, path);
    if (!valid)
        ApplyDefaults(record, exeDir);
    return valid;
}

bool WriteSettingsFile(const TSettingsRecord &record, const QString &path) {
    // The configuration directory may not exist yet on a first run.
    const QString dir = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(dir))
        return false;
    // Replaced in one step, or rewritten in place with a backup where the
    // folder is read-only but the file is not.
    try {
        const TSettingsBytes bytes = EncodeSettingsRecord(record);
        SafeSave(path, {std::string_view(bytes.data(), bytes.size())});
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

QString SettingsFilePath(const QString &exeDir) {
    const QFileInfo dir(exeDir);
    if (dir.isDir() && dir.isWritable() && !IsInstalledCopy(exeDir))
        return exeDir + QLatin1String(SettingsFileName);
    QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (config.isEmpty()) // no home to speak of: keep the portable place
        return exeDir + QLatin1String(SettingsFileName);
    if (!config.endsWith(QLatin1Char('/')))
        config += QLatin1Char('/');
    return config + QLatin1String(SettingsFileName);
}
