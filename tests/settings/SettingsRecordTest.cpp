/*
 * Pins down the 2916-byte settings record byte by byte: where its fields sit, what the defaults
 * write, how text is cut, and how loading and saving treat short, long, outdated or misplaced
 * files. Expected bytes are built from plain offsets, while actual bytes pass through the record's
 * own decode and encode calls, so a mistake in the struct cannot hide on both sides. Tests that
 * touch the disk work in a temporary directory of their own. Moving a field or changing a default
 * therefore means changing the offset table and expectedDefaults too, and for an integer also the
 * list in the byte-order test.
 */
#include "settings/SettingsRecord.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/Fifo.h"

#include <cstring>
#include <string>

namespace {

// Raw-byte helpers that know nothing of the structs: the file format as a
// table of offsets, so the struct layout is checked against it.
void putInt32(QByteArray &bytes, int offset, std::uint32_t v) {
    // The lowest byte goes first on any host, because the value is shifted rather than copied:
    // 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char((v >> (8 * i)) & 0xFF);
}

std::uint32_t getInt32(const QByteArray &bytes, int offset) {
    std::uint32_t v = 0;
    // The step through uint8_t matters where char is signed: a byte 0x80 would otherwise widen to
    // 0xFFFFFF80 and set all the bits above it.
    for (int i = 0; i < 4; ++i)
        v |= std::uint32_t(std::uint8_t(bytes[offset + i])) << (8 * i);
    return v;
}

// Stores one length byte followed by the characters and leaves whatever lay behind them. The text
// must not exceed 255 bytes, since the length has a single byte and nothing is cut here.
void putText(QByteArray &bytes, int offset, const std::string &text) {
    bytes[offset] = char(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        bytes[offset + 1 + int(i)] = text[i];
}

// Through the file's byte order, as the program reads and writes the record.
QByteArray recordBytes(const TSettingsRecord &r) {
    // Tests compare whole records through this, padding and reserved areas included, so the
    // encoder has to carry those bytes over as well as the named fields.
    const TSettingsBytes bytes = EncodeSettingsRecord(r);
    return QByteArray(bytes.data(), int(bytes.size()));
}

TSettingsRecord recordFrom(const QByteArray &bytes) {
    TSettingsBytes file;
    // Copies a full record's worth without looking at the source length, so the caller must pass
    // at least 2916 bytes.
    std::memcpy(file.data(), bytes.constData(), file.size());
    TSettingsRecord r;
    DecodeSettingsRecord(file, r);
    return r;
}

// Every byte different and none zero, so a field read from the wrong place
// or a byte overwritten shows.
QByteArray patternBytes(int size, int seed) {
    QByteArray b(size, '\0');
    // Values run from 1 to 251. As 7 and 251 share no factor, two offsets hold the same value only
    // when they lie a multiple of 251 apart. With seed 5 the bytes begin 6, 13, 20, 27.
    for (int i = 0; i < size; ++i)
        b[i] = char(1 + (i * 7 + seed) % 251);
    return b;
}

// Returns void because the ASSERT macros need it. A failed assertion leaves only this helper; the
// calling test is marked failed but carries on. The file is flushed and closed when f goes out of
// scope.
void writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray readFile(const QString &path) {
    QFile f(path);
    // A file that cannot be opened reads as empty, so it surfaces in the caller as a mismatch of
    // size or content.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// The defaults applied by hand over the given bytes, offset by offset.
QByteArray expectedDefaults(QByteArray bytes, const std::string &exeDir) {
    // Works on its own copy of the bytes, so a caller can still use its input for comparison
    // afterwards.
    putInt32(bytes, 0, 90);
    putText(bytes, 4, exeDir);
    putText(bytes, 260, exeDir);
    // Emptying a string clears its length byte only; the old characters at 517 and beyond must
    // survive.
    bytes[516] = 0; // LangFile empty
    putInt32(bytes, 1040, 0x80000008u);
    putInt32(bytes, 1044, 10);
    putText(bytes, 1048, "Courier New Cyr");
    bytes[1304] = 0;
    bytes[1305] = 1;
    // The Windows font has to be complete before this line, because all 268 bytes of it, name tail
    // and padding included, become the DOS font. Only the name is then replaced. "MS Sans Serif"
    // has 13 characters against the 15 of "Courier New Cyr", so the final "yr" stays behind it at
    // offsets 794 and 795.
    bytes.replace(772, 268, bytes.mid(1040, 268));
    putText(bytes, 780, "MS Sans Serif");
    bytes[1308] = 1;
    bytes[1309] = 1;
    bytes[1310] = 1;
    putInt32(bytes, 1312, 100);
    putInt32(bytes, 1316, 100);
    putInt32(bytes, 1320, 400);
    putInt32(bytes, 1324, 200);
    bytes[1328] = 0;
    putInt32(bytes, 1332, 10);
    putInt32(bytes, 1336, 10);
    putInt32(bytes, 1340, 20);
    putInt32(bytes, 1344, 10);
    return bytes;
}

// Each test gets a new fixture object and with it an empty directory, which QTemporaryDir removes
// at the end.
class SettingsFile : public ::testing::Test {
protected:
    QString path(const QString &name = QStringLiteral("Quillery.qly")) const { return dir.filePath(name); }
    // The trailing slash is part of the contract: the settings path is expected to be this string
    // with the file name put straight after it.
    QString exeDir() const { return dir.path() + QLatin1Char('/'); }
    QTemporaryDir dir;
};

} // namespace

TEST(SettingsLayout, EveryFieldAtItsOffset) {
    // A font field's place is the font's offset plus the field's offset inside the font, so
    // DosFont.Name is 772 + 8 = 780.
    struct Row {
        const char *name;
        std::size_t actual, expected;
    };
    const Row rows[] = {
        {"Version", offsetof(TSettingsRecord, Version), 0},
        {"LastDir", offsetof(TSettingsRecord, LastDir), 4},
        {"LangDir", offsetof(TSettingsRecord, LangDir), 260},
        {"LangFile", offsetof(TSettingsRecord, LangFile), 516},
        {"DosFont.Color", offsetof(TSettingsRecord, DosFont) + offsetof(TFontRecord, Color), 772},
        {"DosFont.Size", offsetof(TSettingsRecord, DosFont) + offsetof(TFontRecord, Size), 776},
        {"DosFont.Name", offsetof(TSettingsRecord, DosFont) + offsetof(TFontRecord, Name), 780},
        {"DosFont.Style", offsetof(TSettingsRecord, DosFont) + offsetof(TFontRecord, Style), 1036},
        {"DosFont.Charset", offsetof(TSettingsRecord, DosFont) + offsetof(TFontRecord, Charset), 1037},
        {"DosFont.Padding", offsetof(TSettingsRecord, DosFont) + offsetof(TFontRecord, Padding), 1038},
        {"WindowsFont.Color", offsetof(TSettingsRecord, WindowsFont) + offsetof(TFontRecord, Color), 1040},
        {"WindowsFont.Size", offsetof(TSettingsRecord, WindowsFont) + offsetof(TFontRecord, Size), 1044},
        {"WindowsFont.Name", offsetof(TSettingsRecord, WindowsFont) + offsetof(TFontRecord, Name), 1048},
        {"WindowsFont.Style", offsetof(TSettingsRecord, WindowsFont) + offsetof(TFontRecord, Style), 1304},
        {"WindowsFont.Charset", offsetof(TSettingsRecord, WindowsFont) + offsetof(TFontRecord, Charset), 1305},
        {"SaveFilterIndex", offsetof(TSettingsRecord, SaveFilterIndex), 1308},
        {"OpenFilterIndex", offsetof(TSettingsRecord, OpenFilterIndex), 1309},
        {"WordWrap", offsetof(TSettingsRecord, WordWrap), 1310},
        {"Padding1", offsetof(TSettingsRecord, Padding1), 1311},
        {"WindowTop", offsetof(TSettingsRecord, WindowTop), 1312},
        {"WindowLeft", offsetof(TSettingsRecord, WindowLeft), 1316},
        {"WindowWidth", offsetof(TSettingsRecord, WindowWidth), 1320},
        {"WindowHeight", offsetof(TSettingsRecord, WindowHeight), 1324},
        {"Maximized", offsetof(TSettingsRecord, Maximized), 1328},
        {"Padding2", offsetof(TSettingsRecord, Padding2), 1329},
        {"MarginTop", offsetof(TSettingsRecord, MarginTop), 1332},
        {"MarginBottom", offsetof(TSettingsRecord, MarginBottom), 1336},
        {"MarginLeft", offsetof(TSettingsRecord, MarginLeft), 1340},
        {"MarginRight", offsetof(TSettingsRecord, MarginRight), 1344},
        {"ReservedA", offsetof(TSettingsRecord, ReservedA), 1348},
        {"ShowToolBar", offsetof(TSettingsRecord, ShowToolBar), 2884},
        {"ShowStatusBar", offsetof(TSettingsRecord, ShowStatusBar), 2885},
        {"UrlDetection", offsetof(TSettingsRecord, UrlDetection), 2886},
        {"ReservedB", offsetof(TSettingsRecord, ReservedB), 2887},
    };
    // EXPECT rather than ASSERT, so one run names every field that moved. A single wrong size
    // usually shifts all rows after it.
    for (const Row &row : rows)
        EXPECT_EQ(row.actual, row.expected) << row.name;
    // The total closes the table: ReservedB starts at 2887 and its 29 bytes end exactly at 2916.
    EXPECT_EQ(sizeof(TSettingsRecord), 2916u);
    EXPECT_EQ(sizeof(TFontRecord), 268u);
    EXPECT_EQ(sizeof(TSettingsRecord::ReservedA), 1536u);
    EXPECT_EQ(sizeof(TSettingsRecord::ReservedB), 29u);
}

TEST(SettingsLayout, FieldsReadFromTheirFileOffsetsLittleEndian) {
    QByteArray bytes = patternBytes(2916, 3);
    putInt32(bytes, 0, 90);
    // Four different bytes, so any wrong byte order gives a different number.
    putInt32(bytes, 776, 0x01020304);
    putInt32(bytes, 1040, 0x80000008u);
    // A negative width checks that the sign survives decoding.
    putInt32(bytes, 1320, std::uint32_t(-5));
    putInt32(bytes, 1344, 0x7FFFFFFF);
    putText(bytes, 1048, "Courier New Cyr");
    putText(bytes, 516, "russian.lng");
    const TSettingsRecord r = recordFrom(bytes);
    EXPECT_EQ(r.Version, 90);
    EXPECT_EQ(r.DosFont.Size, 0x01020304);
    EXPECT_EQ(std::uint32_t(r.WindowsFont.Color), 0x80000008u);
    EXPECT_EQ(r.WindowWidth, -5);
    EXPECT_EQ(r.MarginRight, 0x7FFFFFFF);
    EXPECT_EQ(GetShortString(r.WindowsFont.Name), "Courier New Cyr");
    EXPECT_EQ(GetShortString(r.LangFile), "russian.lng");
    EXPECT_EQ(r.ShowStatusBar, std::uint8_t(bytes[2885]));
    // Index 28 of ReservedB is offset 2887 + 28 = 2915, the last byte of the record.
    EXPECT_EQ(r.ReservedB[28], std::uint8_t(bytes[2915]));
}

// What a big-endian machine does between the file and its memory: exactly
// the integer fields of the file format reversed, every other byte kept.
TEST(SettingsLayout, ByteOrderSwapTouchesExactlyTheIntegers) {
    // Single-byte fields such as Maximized at 1328 are absent on purpose: they have no byte order,
    // and swapping them would mix them with their padding.
    const int integers[] = {0, 772, 776, 1040, 1044, 1312, 1316, 1320, 1324, 1332, 1336, 1340, 1344};
    const QByteArray before = patternBytes(2916, 5);
    TSettingsBytes bytes;
    std::memcpy(bytes.data(), before.constData(), bytes.size());
    // Called directly, so the swap is exercised whatever the byte order of the machine running the
    // test.
    SwapSettingsIntegers(bytes);
    QByteArray expected = before;
    // Reads from the untouched input and writes to the copy. At offset 0 the bytes 6, 13, 20, 27
    // become 27, 20, 13, 6.
    for (int offset : integers)
        putInt32(expected, offset, __builtin_bswap32(getInt32(before, offset)));
    EXPECT_EQ(QByteArray(bytes.data(), int(bytes.size())), expected);
}

TEST(SettingsDefaults, ExactlyAsListedAndNothingElseTouched) {
    // Start from a record in which every byte is non-zero and distinct, so
    // any byte the defaults touch that they should not is caught.
    const QByteArray before = patternBytes(2916, 11);
    TSettingsRecord r = recordFrom(before);
    ApplyDefaults(r, QStringLiteral("/opt/quillery/"));
    const QByteArray after = recordBytes(r);
    const QByteArray expected = expectedDefaults(before, "/opt/quillery/");
    // Comparing byte by byte and stopping at the first difference reports the offset, where
    // comparing two whole arrays would only dump them.
    for (int i = 0; i < 2916; ++i)
        ASSERT_EQ(after[i], expected[i]) << "byte " << i;

    // The same facts by name, as the main window will read them.
    EXPECT_EQ(r.Version, 90);
    EXPECT_EQ(GetPath(r.LastDir), QStringLiteral("/opt/quillery/"));
    EXPECT_EQ(GetPath(r.LangDir), QStringLiteral("/opt/quillery/"));
    EXPECT_EQ(GetShortString(r.LangFile), "");
    EXPECT_EQ(GetShortString(r.DosFont.Name), "MS Sans Serif");
    EXPECT_EQ(r.DosFont.Size, 10);
    // The DOS font gets size and charset only through the copy of the Windows font: 1305 - 1040 +
    // 772 = 1037.
    EXPECT_EQ(r.DosFont.Charset, 1);
    EXPECT_EQ(r.ShowToolBar, std::uint8_t(before[2884]));
    EXPECT_EQ(r.ShowStatusBar, std::uint8_t(before[2885]));
    EXPECT_EQ(r.UrlDetection, std::uint8_t(before[2886]));
}

// The defaults do not write the three view flags, so on a zeroed record they stay 0, while
// WordWrap is set to 1.
TEST(SettingsDefaults, FirstStartFromZeroHasViewsOffAndMarginsSet) {
    TSettingsRecord r{};
    ApplyDefaults(r, QStringLiteral("/x/"));
    EXPECT_EQ(r.ShowToolBar, 0);
    EXPECT_EQ(r.ShowStatusBar, 0);
    EXPECT_EQ(r.UrlDetection, 0);
    EXPECT_EQ(r.WordWrap, 1);
    EXPECT_EQ(r.Maximized, 0);
    EXPECT_EQ(r.WindowLeft, 100);
    EXPECT_EQ(r.WindowTop, 100);
    EXPECT_EQ(r.WindowWidth, 400);
    EXPECT_EQ(r.WindowHeight, 200);
    EXPECT_EQ(r.MarginTop, 10);
    EXPECT_EQ(r.MarginBottom, 10);
    EXPECT_EQ(r.MarginLeft, 20);
    EXPECT_EQ(r.MarginRight, 10);
}

TEST_F(SettingsFile, MissingFileGivesDefaults) {
    TSettingsRecord r{};
    // False means that no file was accepted, not that the record is unusable: it comes back filled
    // with the defaults.
    EXPECT_FALSE(LoadSettingsRecord(r, path(), exeDir()));
    TSettingsRecord expected{};
    ApplyDefaults(expected, exeDir());
    EXPECT_EQ(recordBytes(r), recordBytes(expected));
}

TEST_F(SettingsFile, ValidFileIsTakenAsItIs) {
    // Apart from the version every field holds pattern values, window sizes and margins included.
    // A full-length file with version 90 must load without range checks or corrections.
    QByteArray bytes = patternBytes(2916, 5);
    putInt32(bytes, 0, 90);
    writeFile(path(), bytes);
    TSettingsRecord r{};
    EXPECT_TRUE(LoadSettingsRecord(r, path(), exeDir()));
    EXPECT_EQ(recordBytes(r), bytes);
}

TEST_F(SettingsFile, LongerFileIsReadForItsFirstRecord) {
    QByteArray bytes = patternBytes(4000, 5);
    putInt32(bytes, 0, 90);
    writeFile(path(), bytes);
    TSettingsRecord r{};
    EXPECT_TRUE(LoadSettingsRecord(r, path(), exeDir()));
    EXPECT_EQ(recordBytes(r), bytes.left(2916));

    // Written back it is exactly one record long.
    ASSERT_TRUE(WriteSettingsFile(r, path()));
    EXPECT_EQ(readFile(path()), bytes.left(2916));
}

TEST_F(SettingsFile, WrongVersionResetsDefaultsButKeepsFlagsAndReserved) {
    QByteArray bytes = patternBytes(2916, 9);
    putInt32(bytes, 0, 89);
    writeFile(path(), bytes);
    TSettingsRecord r{};
    EXPECT_FALSE(LoadSettingsRecord(r, path(), exeDir()));
    // The expected bytes are the file's own with the defaults laid over them, which shows that the
    // rejected file was read into the record first.
    EXPECT_EQ(recordBytes(r), expectedDefaults(bytes, exeDir().toStdString()));
}

TEST_F(SettingsFile, ShortFileKeepsTheBytesItHas) {
    // A file that ends between ShowToolBar and ShowStatusBar, with the right
    // version: still invalid, so defaults, but the bytes it gave stay.
    for (int size : {0, 3, 1000, 2885, 2915}) {
        QByteArray bytes = patternBytes(2916, 13);
        putInt32(bytes, 0, 90);
        writeFile(path(), bytes.left(size));
        TSettingsRecord r{};
        EXPECT_FALSE(LoadSettingsRecord(r, path(), exeDir())) << size;
        // Bytes the file did not supply are expected as zero, because the record was zeroed before
        // loading.
        QByteArray read = QByteArray(2916, '\0');
        read.replace(0, size, bytes.left(size));
        EXPECT_EQ(recordBytes(r), expectedDefaults(read, exeDir().toStdString())) << size;
        EXPECT_EQ(r.ShowToolBar, size > 2884 ? std::uint8_t(bytes[2884]) : 0) << size;
        EXPECT_EQ(r.ShowStatusBar, size > 2885 ? std::uint8_t(bytes[2885]) : 0) << size;
    }
}

TEST_F(SettingsFile, DirectoryInPlaceOfTheFileGivesDefaults) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Quillery.qly")));
    TSettingsRecord r{};
    EXPECT_FALSE(LoadSettingsRecord(r, path(), exeDir()));
    // The version shows that the defaults were applied even though the path exists.
    EXPECT_EQ(r.Version, 90);
}

TEST_F(SettingsFile, WriteBackIsByteExactIncludingReservedAndPadding) {
    QByteArray bytes = patternBytes(2916, 17);
    putInt32(bytes, 0, 90);
    writeFile(path(), bytes);
    TSettingsRecord r{};
    ASSERT_TRUE(LoadSettingsRecord(r, path(), exeDir()));
    r.MarginLeft = 25;
    // Goes to a second file, so reserved bytes and padding can only come from the record in
    // memory, not from what was on disk already.
    ASSERT_TRUE(WriteSettingsFile(r, path(QStringLiteral("copy.qly"))));
    QByteArray expected = bytes;
    putInt32(expected, 1340, 25);
    EXPECT_EQ(readFile(path(QStringLiteral("copy.qly"))), expected);
}

TEST_F(SettingsFile, WriteCreatesMissingDirectoryAndFailsQuietly) {
    TSettingsRecord r{};
    ApplyDefaults(r, exeDir());
    // Two directory levels are missing here, and the write has to create both.
    const QString nested = dir.filePath(QStringLiteral("config/quillery/Quillery.qly"));
    EXPECT_TRUE(WriteSettingsFile(r, nested));
    EXPECT_EQ(readFile(nested).size(), 2916);

    // A plain file where a directory should be: the write cannot happen.
    writeFile(path(QStringLiteral("blocker")), "x");
    EXPECT_FALSE(WriteSettingsFile(r, dir.filePath(QStringLiteral("blocker/Quillery.qly"))));
    // A directory at the file's path stays a directory.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Quillery.qly")));
    EXPECT_FALSE(WriteSettingsFile(r, path()));
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

TEST(SettingsText, ShortStringCutsAt255AndLeavesTheTail) {
    TShortString s;
    std::memset(&s, 'z', sizeof s);
    // The length is a single byte, so 255 characters are the most that fit; the other 45 are
    // dropped.
    SetShortString(s, std::string(300, 'a'));
    EXPECT_EQ(GetShortString(s), std::string(255, 'a'));
    SetShortString(s, "abc");
    EXPECT_EQ(GetShortString(s), "abc");
    EXPECT_EQ(s.Chars[3], 'a'); // what the longer value left stays
    SetShortString(s, "");
    EXPECT_EQ(GetShortString(s), "");
    // An empty view with no pointer behind it (every start without a
    // settings file stores one) is no copy at all.
    SetShortString(s, std::string_view{});
    EXPECT_EQ(GetShortString(s), "");
    // This is the first letter of "abc": storing an empty text leaves the characters alone.
    EXPECT_EQ(s.Chars[0], 'a');
}

TEST(SettingsText, PathIsCutAtACharacterBoundary) {
    // Characters of 1 to 4 bytes in UTF-8, placed so that the 255-byte
    // boundary falls at every position inside each of them.
    const QString chars[] = {QStringLiteral("a"), QStringLiteral("\u0436"), QStringLiteral("\u20AC"),
                             QStringLiteral("\U0001F600")};
    for (const QString &c : chars) {
        // Even the shortest case, 248 + 1 + 1 + 6 = 256 bytes, is too long, so each one is cut.
        // With 253 leading letters and a three-byte character the next boundary would be 256, so
        // 253 bytes are stored.
        for (int lead = 248; lead <= 256; ++lead) {
            const QString path = QString(lead, QLatin1Char('d')) + c + c + QStringLiteral("/tail/");
            TShortString s{};
            SetPath(s, path);
            const std::string stored = GetShortString(s);
            ASSERT_LE(stored.size(), 255u);
            // A character has at most 4 bytes, so stepping back to its start gives up at most 3 of
            // the 255.
            ASSERT_GE(stored.size(), 252u); // never more than one character dropped
            // The stored bytes are whole characters: they decode and encode
            // back to themselves, and they begin the path.
            const QString back = GetPath(s);
            // A character cut in half would decode to a replacement character and encode to other
            // bytes than those stored.
            EXPECT_EQ(back.toUtf8().toStdString(), stored) << lead;
            EXPECT_TRUE(path.startsWith(back)) << lead;
        }
    }
    TShortString s{};
    SetPath(s, QStringLiteral("/home/\u0438\u0432\u0430\u043D/"));
    EXPECT_EQ(GetPath(s), QStringLiteral("/home/\u0438\u0432\u0430\u043D/"));
}

TEST(SettingsText, PathOfExactly255BytesIsKeptWhole) {
    // 253 + 2 = 255 bytes: the last character ends right on the limit, and a cut one byte too
    // eager would drop it.
    const QString path = QString(253, QLatin1Char('d')) + QStringLiteral("\u0436");
    TShortString s{};
    SetPath(s, path);
    EXPECT_EQ(GetPath(s), path);
}

TEST_F(SettingsFile, LivesBesideTheExecutableWhenThatIsWritable) {
    // No settings file exists yet, so the choice rests on the directory and not on finding a file
    // in it.
    EXPECT_EQ(SettingsFilePath(exeDir()), exeDir() + QStringLiteral("Quillery.qly"));
    // A directory that does not exist counts as not writable and sends the path to the user's
    // configuration location.
    const QString missing = dir.filePath(QStringLiteral("no-such-dir")) + QLatin1Char('/');
    const QString fallback = SettingsFilePath(missing);
    EXPECT_FALSE(fallback.startsWith(missing));
    EXPECT_TRUE(fallback.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)));
    EXPECT_TRUE(fallback.endsWith(QStringLiteral("/Quillery.qly")));
}

TEST_F(SettingsFile, RewriteKeepsTheFilesPermissions) {
    writeFile(path(), QByteArray(2916, '\0'));
    // Owner read and write plus group read is neither the usual mode of a new file nor that of a
    // private temporary one, so a write that swaps in a new file without carrying the mode over
    // would show.
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path(), mode));
    TSettingsRecord r{};
    ApplyDefaults(r, exeDir());
    ASSERT_TRUE(WriteSettingsFile(r, path()));
    // Qt also reports the rights of the current user, which were not part of the mode set above,
    // so they are masked out before comparing.
    EXPECT_EQ(QFile::permissions(path()) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), mode);
    EXPECT_EQ(readFile(path()), recordBytes(r));
}

// A FIFO in the settings file's place can neither block the start nor be
// taken for settings.
TEST(SettingsFileFifo, AFifoInItsPlaceIsNoSettingsAndDoesNotBlock) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Quillery.qly"));
    ASSERT_TRUE(MakeFifo(path));
    TSettingsRecord record{};
    // Starts as true so that the last check passes only if the call really ran and returned false.
    // Opening a FIFO for reading normally waits until a writer appears, which would hang the
    // program at start.
    bool read = true;
    EXPECT_TRUE(ReturnsWithoutBlocking(path, [&] { read = ReadSettingsFile(record, path); }));
    EXPECT_FALSE(read);
}
