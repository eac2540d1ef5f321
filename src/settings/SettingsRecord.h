#pragma once
// The settings record: everything the editor remembers between runs, stored
// whole, byte for byte, in one 2916-byte file. The layout is a file format,
// so the structs are packed and every offset is checked at compile time.
// Integers are little-endian 32-bit; a text field is a length byte followed
// by up to 255 bytes (the bytes after the length carry no meaning).

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#pragma pack(push, 1)

struct TShortString {
    std::uint8_t Length;
    char Chars[255];
};

struct TFontRecord {
    std::int32_t Color; // 0x00BBGGRR, or 0x80000000 + system colour index
    std::int32_t Size;  // points
    TShortString Name;  // face name, stored as given
    std::uint8_t Style; // bit 0 bold, 1 italic, 2 underline, 3 strike-out
    std::uint8_t Charset;
    std::uint8_t Padding[2];
};

struct TSettingsRecord {
    std::int32_t Version;
    TShortString LastDir;  // path, UTF-8, trailing '/'
    TShortString LangDir;  // path, UTF-8, trailing '/'
    TShortString LangFile; // file name only, UTF-8; empty: no language file
    TFontRecord DosFont;     // Font 2
    TFontRecord WindowsFont; // Font 1
    std::uint8_t SaveFilterIndex;
    std::uint8_t OpenFilterIndex;
    std::uint8_t WordWrap;
    std::uint8_t Padding1;
    std::int32_t WindowTop;
    std::int32_t WindowLeft;
    std::int32_t WindowWidth;
    std::int32_t WindowHeight;
    std::uint8_t Maximized;
    std::uint8_t Padding2[3];
    std::int32_t MarginTop; // millimetres
    std::int32_t MarginBottom;
    std::int32_t MarginLeft;
    std::int32_t MarginRight;
    std::uint8_t ReservedA[1536];
    std::uint8_t ShowToolBar;
    std::uint8_t ShowStatusBar;
    std::uint8_t UrlDetection;
    std::uint8_t ReservedB[29];
};

#pragma pack(pop)

inline constexpr std::int32_t SettingsVersion = 90;
inline constexpr const char *SettingsFileName = "Quillery.qly";

static_assert(sizeof(TShortString) == 256);
static_assert(sizeof(TFontRecord) == 268);
static_assert(offsetof(TFontRecord, Color) == 0);
static_assert(offsetof(TFontRecord, Size) == 4);
static_assert(offsetof(TFontRecord, Name) == 8);
static_assert(offsetof(TFontRecord, Style) == 264);
static_assert(offsetof(TFontRecord, Charset) == 265);
static_assert(offsetof(TFontRecord, Padding) == 266);

static_assert(sizeof(TSettingsRecord) == 2916);
static_assert(offsetof(TSettingsRecord, Version) == 0);
static_assert(offsetof(TSettingsRecord, LastDir) == 4);
static_assert(offsetof(TSettingsRecord, LangDir) == 260);
static_assert(offsetof(TSettingsRecord, LangFile) == 516);
static_assert(offsetof(TSettingsRecord, DosFont) == 772);
static_assert(offsetof(TSettingsRecord, WindowsFont) == 1040);
static_assert(offsetof(TSettingsRecord, SaveFilterIndex) == 1308);
static_assert(offsetof(TSettingsRecord, OpenFilterIndex) == 1309);
static_assert(offsetof(TSettingsRecord, WordWrap) == 1310);
static_assert(offsetof(TSettingsRecord, Padding1) == 1311);
static_assert(offsetof(TSettingsRecord, WindowTop) == 1312);
static_assert(offsetof(TSettingsRecord, WindowLeft) == 1316);
static_assert(offsetof(TSettingsRecord, WindowWidth) == 1320);
static_assert(offsetof(TSettingsRecord, WindowHeight) == 1324);
static_assert(offsetof(TSettingsRecord, Maximized) == 1328);
static_assert(offsetof(TSettingsRecord, Padding2) == 1329);
static_assert(offsetof(TSettingsRecord, MarginTop) == 1332);
static_assert(offsetof(TSettingsRecord, MarginBottom) == 1336);
static_assert(offsetof(TSettingsRecord, MarginLeft) == 1340);
static_assert(offsetof(TSettingsRecord, MarginRight) == 1344);
static_assert(offsetof(TSettingsRecord, ReservedA) == 1348);
static_assert(offsetof(TSettingsRecord, ShowToolBar) == 2884);
static_assert(offsetof(TSettingsRecord, ShowStatusBar) == 2885);
static_assert(offsetof(TSettingsRecord, UrlDetection) == 2886);
static_assert(offsetof(TSettingsRecord, ReservedB) == 2887);

// The record as the file holds it: every byte as it stands, the integers
// little-endian whatever the machine's byte order. DecodeSettingsRecord is its
// inverse; FileBytes(record) is what WriteSettingsFile writes.
using TSettingsBytes = std::array<char, sizeof(TSettingsRecord)>;
TSettingsBytes EncodeSettingsRecord(const TSettingsRecord &record);
void DecodeSettingsRecord(const TSettingsBytes &bytes, TSettingsRecord &record);
// Reverses the bytes of each integer field in place: the step between host
// and file order on a big-endian machine (a no-op there is never taken on a
// little-endian one).
void SwapSettingsIntegers(TSettingsBytes &bytes);

// Text fields. SetShortString stores at most 255 bytes and leaves the bytes
// after the new length as they were.
std::string GetShortString(const TShortString &field);
void SetShortString(TShortString &field, std::string_view bytes);

// Path fields hold UTF-8. A path longer than 255 bytes is cut at a character
// boundary, so the stored bytes always decode to a prefix of the path.
QString GetPath(const TShortString &field);
void SetPath(TShortString &field, const QString &path);

// Reads the record the way the editor does at start: the first 2916 bytes of
// the file go straight into the record, so a short file leaves what it has
// there. Returns true only when the file opened, gave 2916 bytes, closed
// cleanly and carries the current version; false means "apply the defaults".
bool ReadSettingsFile(TSettingsRecord &record, const QString &path);

// The built-in defaults. The folders are exeDir for a portable copy; an
// installed copy starts with its installed language folder and the user's
// home (settings/CopyLayout.h). Fields the defaults do not name (view flags,
// reserved bytes, padding) keep whatever the record holds.
void ApplyDefaults(TSettingsRecord &record, const QString &exeDir);

// ReadSettingsFile, then ApplyDefaults when the file was not valid. Returns
// whether the file was valid.
bool LoadSettingsRecord(TSettingsRecord &record, const QString &path, const QString &exeDir);

// Writes the whole record, every byte as it stands, replacing the file in one
// step (a failed write leaves the old file whole). Never throws, never shows
// anything; returns whether the file was written.
bool WriteSettingsFile(const TSettingsRecord &record, const QString &path);

// Where the settings file lives: beside the executable when its directory is
// writable and the copy is portable, else in the user's configuration
// directory.
// exeDir ends in '/'.
QString SettingsFilePath(const QString &exeDir);
