// The settings file applied to the main window at start and written back
// at close, checked byte for byte.

#include "support/FileSizeLimit.h"
#include "support/FormFixture.h"

#include "platform/StatusBar.h"
#include "settings/IniStore.h"
#include "settings/SettingsRecord.h"
#include "settings/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QToolBar>

#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>

namespace {

// Copies the record as it lies in memory, padding included, so comparing two results compares
// every byte and not just the named fields.
QByteArray recordBytes(const TSettingsRecord &r) {
    return QByteArray(reinterpret_cast<const char *>(&r), int(sizeof r));
}

// Takes input of any length: the record starts zeroed, so bytes missing from a short file read as
// 0, and bytes beyond the record are ignored.
TSettingsRecord recordFrom(const QByteArray &bytes) {
    TSettingsRecord r{};
    std::memcpy(&r, bytes.constData(), std::min<std::size_t>(sizeof r, std::size_t(bytes.size())));
    return r;
}

// Every byte different from its neighbours and none zero, so a byte that the
// program overwrites or loses shows.
void fillPattern(void *data, std::size_t size, int seed) {
    auto *bytes = static_cast<std::uint8_t *>(data);
    // The remainder lies in 0 to 250 and one is added, so no byte is zero. With seed 5 the bytes
    // run 6, 13, 20 and so on; the step of 7 keeps neighbours apart.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = std::uint8_t(1 + (i * 7 + std::size_t(seed)) % 251);
}

// A valid record with the values a user might have, written by hand.
TSettingsRecord userRecord(const QString &exeDir) {
    TSettingsRecord r{};
    // The pattern has to go in first, as the assignments below then overwrite just the fields they
    // name. Padding, reserved areas and the tails of the texts keep it.
    fillPattern(&r, sizeof r, 5); // every byte the program must not touch is non-zero
    r.Version = 90;
    SetPath(r.LastDir, exeDir);
    SetPath(r.LangDir, exeDir);
    // An empty name, so that no language file is looked for at start.
    SetShortString(r.LangFile, {});
    r.WindowsFont.Color = 0x00112233;
    r.WindowsFont.Size = 12;
    SetShortString(r.WindowsFont.Name, "DejaVu Sans Mono");
    r.WindowsFont.Style = 2; // italic
    r.WindowsFont.Charset = 204;
    // The value is above the largest positive 32-bit int, hence the unsigned literal and the cast.
    r.DosFont.Color = std::int32_t(0x80000008u);
    r.DosFont.Size = 9;
    SetShortString(r.DosFont.Name, "\xCA\xF3\xF0\xFC\xE5\xF0"); // "Курьер" in Windows-1251
    r.DosFont.Style = 1;
    r.DosFont.Charset = 1;
    r.SaveFilterIndex = 2;
    r.OpenFilterIndex = 3;
    r.WordWrap = 0;
    // The record holds top before left, while QRect takes left first: these four come back as
    // QRect(45, 37, 523, 311).
    r.WindowTop = 37;
    r.WindowLeft = 45;
    r.WindowWidth = 523;
    r.WindowHeight = 311;
    r.Maximized = 0;
    // Four different margins, so that two swapped sides would show.
    r.MarginTop = 5;
    r.MarginBottom = 6;
    r.MarginLeft = 7;
    r.MarginRight = 8;
    r.ShowToolBar = 1;
    r.ShowStatusBar = 1;
    r.UrlDetection = 0;
    return r;
}

// The usual round is to write a settings file, restart so that a new window reads it, check the
// window, close it and read the file back. The fixture has already made a window before a test
// body starts, so a file written in the test takes effect only after restart().
class SettingsApply : public FormFixture {
protected:
    QString settingsPath() const { return exePath() + QStringLiteral("Quillery.qly"); }

    // A failed ASSERT leaves this helper but not the calling test, which runs on and is marked as
    // failed.
    void writeSettings(const QByteArray &bytes) {
        QFile f(settingsPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    // A file that is missing or cannot be opened gives an empty array, so callers check the size
    // before they look at fields.
    QByteArray readSettings() const {
        QFile f(settingsPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A new run: the old window goes away without writing anything.
    void restart() {
        // The form is torn down without being closed, so the settings file stays as the test left
        // it for the new form to read.
        TearDown();
        create({QStringLiteral("quillery")});
    }

    void showWindow() {
        form->show();
        // Show, move and resize events may still be queued; they are delivered here so that the
        // geometry read afterwards is settled.
        QCoreApplication::processEvents();
    }

    void closeWindow() {
        // A close the window refuses returns false. Without this check a test could go on to read
        // a file that was not written.
        ASSERT_TRUE(form->close());
        QCoreApplication::processEvents();
    }
};

TEST_F(SettingsApply, NoFileGivesTheDefaultsAndTheFirstCloseWritesThem) {
    // The window itself opens at two thirds of the screen, centred.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The division truncates before the rest is halved. A 1280 by 1024 area gives 853 by 682,
    // placed at (1280 - 853) / 2 = 213 and (1024 - 682) / 2 = 171.
    const QRect first(screen.x() + (screen.width() - screen.width() * 2 / 3) / 2,
                      screen.y() + (screen.height() - screen.height() * 2 / 3) / 2, screen.width() * 2 / 3,
                      screen.height() * 2 / 3);
    EXPECT_EQ(form->frameGeometry(), first);
    showWindow();
    // Checked before and after showing, since showing the window must not shift it.
    EXPECT_EQ(form->frameGeometry(), first);
    EXPECT_FALSE(form->isMaximized());
    EXPECT_TRUE(edit().WordWrap());
    EXPECT_TRUE(form->ViewWordWrap->Checked());
    EXPECT_FALSE(form->ToolBar1->isVisible());
    EXPECT_FALSE(form->StatusBar->isVisible());
    EXPECT_FALSE(form->ViewButtons->Checked());
    EXPECT_FALSE(form->ViewStatusBar->Checked());
    EXPECT_FALSE(form->ViewURL->Checked());
    EXPECT_EQ(form->WindowsTextFont->Name, "Courier New Cyr");
    EXPECT_EQ(form->WindowsTextFont->Size, 10);
    EXPECT_EQ(form->DosTextFont->Name, "MS Sans Serif");
    EXPECT_TRUE(form->ViewFont1->Checked());
    EXPECT_EQ(edit().font().pointSize(), 10);
    EXPECT_EQ(form->Document->OpenDialog.filterIndex, 1);
    EXPECT_EQ(form->Document->SaveDialog.filterIndex, 1);

    // Starting up creates no file; it first appears when the window closes.
    EXPECT_FALSE(QFile::exists(settingsPath()));
    closeWindow();
    const QByteArray file = readSettings();
    ASSERT_EQ(file.size(), 2916);
    const TSettingsRecord r = recordFrom(file);
    EXPECT_EQ(r.Version, 90);
    EXPECT_EQ(r.MarginTop, 10);
    EXPECT_EQ(r.MarginBottom, 10);
    EXPECT_EQ(r.MarginLeft, 20);
    EXPECT_EQ(r.MarginRight, 10);
    // The placement written is where the window opened, even though the user never moved it.
    EXPECT_EQ(r.WindowTop, first.top());
    EXPECT_EQ(r.WindowLeft, first.left());
    EXPECT_EQ(r.WindowWidth, first.width());
    EXPECT_EQ(r.WindowHeight, first.height());
    EXPECT_EQ(r.Maximized, 0);
    EXPECT_EQ(r.WordWrap, 1);
    EXPECT_EQ(r.ShowToolBar, 0);
    EXPECT_EQ(r.ShowStatusBar, 0);
    EXPECT_EQ(r.UrlDetection, 0);
    EXPECT_EQ(GetShortString(r.WindowsFont.Name), "Courier New Cyr");
    EXPECT_EQ(r.WindowsFont.Size, 10);
    EXPECT_EQ(r.WindowsFont.Color, std::int32_t(0x80000008u));
    EXPECT_EQ(r.WindowsFont.Charset, 1);
    EXPECT_EQ(GetShortString(r.DosFont.Name), "MS Sans Serif");
    EXPECT_EQ(GetPath(r.LastDir), exePath());
    EXPECT_EQ(GetPath(r.LangDir), exePath());
    EXPECT_EQ(GetShortString(r.LangFile), "");
    // Nothing ever wrote the reserved areas: they stay as the zeroed record had them.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(r.ReservedA), 1536), QByteArray(1536, '\0'));
}

TEST_F(SettingsApply, UserValuesAreAppliedAndALongFileIsRewrittenAsItsFirst2916Bytes) {
    const QByteArray record = recordBytes(userRecord(exePath()));
    // The 84 extra bytes make the file 3000 long. They must neither spoil the record nor be
    // written back.
    writeSettings(record + QByteArray(84, '\x7F'));
    restart();

    EXPECT_EQ(form->frameGeometry(), QRect(45, 37, 523, 311));
    EXPECT_FALSE(edit().WordWrap());
    EXPECT_FALSE(form->ViewWordWrap->Checked());
    EXPECT_EQ(form->Document->SaveDialog.filterIndex, 2);
    EXPECT_EQ(form->Document->OpenDialog.filterIndex, 3);
    EXPECT_TRUE(form->ViewButtons->Checked());
    EXPECT_TRUE(form->ViewStatusBar->Checked());
    EXPECT_FALSE(form->ViewURL->Checked());
    EXPECT_EQ(form->WindowsTextFont->Name, "DejaVu Sans Mono");
    EXPECT_EQ(form->WindowsTextFont->Size, 12);
    EXPECT_EQ(form->WindowsTextFont->Style, 2);
    EXPECT_EQ(form->WindowsTextFont->Charset, 204);
    EXPECT_EQ(form->WindowsTextFont->Color, 0x00112233);
    // The face name is stored in Windows-1251 and must be decoded as such, although this font's
    // Charset field is 1 and not 204.
    EXPECT_EQ(form->DosTextFont->Name, QStringLiteral(u"Курьер"));
    // The new window's text is shown in the Windows font, so its size of 12 is expected and not
    // the DOS font's 9.
    EXPECT_EQ(edit().font().pointSize(), 12);
    EXPECT_TRUE(edit().font().italic());
    showWindow();
    EXPECT_TRUE(form->ToolBar1->isVisible());
    EXPECT_TRUE(form->StatusBar->isVisible());
    EXPECT_EQ(form->frameGeometry(), QRect(45, 37, 523, 311));

    closeWindow();
    const QByteArray written = readSettings();
    ASSERT_EQ(written.size(), 2916);
    // Every byte comes back: reserved areas, padding, the bytes after each
    // text's length, and the Windows-1251 face name.
    EXPECT_EQ(written, record);
}

TEST_F(SettingsApply, WrongVersionResetsTheDefaultsButKeepsViewFlagsAndReservedBytes) {
    TSettingsRecord r = userRecord(exePath());
    // Any version but 90 makes the record's values count as unusable, even when the file has its
    // full length.
    r.Version = 89;
    // All three view flags are now on, while their defaults are off, so flags that were kept can
    // be told from flags that were reset.
    r.UrlDetection = 1;
    writeSettings(recordBytes(r));
    restart();

    // This is the record's default placement. The two thirds of the screen belong to the case
    // where there is no file at all.
    EXPECT_EQ(form->frameGeometry(), QRect(100, 100, 400, 200));
    EXPECT_TRUE(edit().WordWrap());
    EXPECT_EQ(form->WindowsTextFont->Name, "Courier New Cyr");
    EXPECT_TRUE(form->ViewButtons->Checked());
    EXPECT_TRUE(form->ViewStatusBar->Checked());
    EXPECT_TRUE(form->ViewURL->Checked());
    // The window has not been shown yet, so isVisible() would be false for its children in any
    // case. isHidden() tells whether they were hidden on purpose.
    EXPECT_FALSE(form->ToolBar1->isHidden());
    EXPECT_FALSE(form->StatusBar->isHidden());

    closeWindow();
    const QByteArray written = readSettings();
    ASSERT_EQ(written.size(), 2916);
    const TSettingsRecord w = recordFrom(written);
    // The close writes the current version, so the next run accepts the file as valid.
    EXPECT_EQ(w.Version, 90);
    EXPECT_EQ(w.WindowTop, 100);
    EXPECT_EQ(w.MarginLeft, 20);
    EXPECT_EQ(w.ShowToolBar, 1);
    EXPECT_EQ(w.ShowStatusBar, 1);
    EXPECT_EQ(w.UrlDetection, 1);
    // The reserved areas still hold the pattern, which shows that the defaults were laid over the
    // bytes read and not over a zeroed record.
    EXPECT_EQ(0, std::memcmp(w.ReservedA, r.ReservedA, sizeof r.ReservedA));
    EXPECT_EQ(0, std::memcmp(w.ReservedB, r.ReservedB, sizeof r.ReservedB));
    EXPECT_EQ(w.Padding1, r.Padding1);
    EXPECT_EQ(0, std::memcmp(w.Padding2, r.Padding2, sizeof r.Padding2));
}

TEST_F(SettingsApply, AShortFileGivesTheDefaultsAndTheViewFlagsItProvides) {
    TSettingsRecord r = userRecord(exePath());
    r.UrlDetection = 1;
    const QByteArray full = recordBytes(r);
    struct Case {
        int length;
        bool toolBar, statusBar, url;
    };
    // The three view flags are single bytes in a row, ShowToolBar at offset 2884. A file of 2885
    // bytes thus provides the first flag and one of 2887 all three; 2915 is one byte short of a
    // full record. Flags that the file does not reach count as off.
    const Case cases[] = {
        {0, false, false, false},
        {100, false, false, false},
        {2885, true, false, false}, // ends right after ShowToolBar
        {2887, true, true, true},
        {2915, true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        writeSettings(full.left(c.length));
        restart();
        // Even an empty file counts as a short one and not as a missing one: the window opens at
        // 100, 100 and not at two thirds of the screen.
        EXPECT_EQ(form->frameGeometry(), QRect(100, 100, 400, 200));
        EXPECT_TRUE(edit().WordWrap());
        EXPECT_EQ(form->ViewButtons->Checked(), c.toolBar);
        EXPECT_EQ(form->ViewStatusBar->Checked(), c.statusBar);
        EXPECT_EQ(form->ViewURL->Checked(), c.url);
        closeWindow();
        const QByteArray written = readSettings();
        // Whatever the length read, a whole record is written back.
        ASSERT_EQ(written.size(), 2916);
        const TSettingsRecord w = recordFrom(written);
        EXPECT_EQ(w.Version, 90);
        EXPECT_EQ(w.ShowToolBar, c.toolBar ? 1 : 0);
        EXPECT_EQ(w.ShowStatusBar, c.statusBar ? 1 : 0);
        EXPECT_EQ(w.UrlDetection, c.url ? 1 : 0);
    }
}

// If the frame were counted when storing but not when applying, or the other way round, the window
// would creep a little with each run. The file is written once by hand, and each later run reads
// what the one before it wrote.
TEST_F(SettingsApply, AWindowThatIsNotMovedComesBackAtTheSamePlaceRunAfterRun) {
    writeSettings(recordBytes(userRecord(exePath())));
    QByteArray first;
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        restart();
        showWindow();
        EXPECT_EQ(form->frameGeometry(), QRect(45, 37, 523, 311));
        closeWindow();
        const QByteArray written = readSettings();
        // The first run's file is the yardstick for the later ones.
        if (run == 0)
            first = written;
        EXPECT_EQ(written, first);
    }
    const TSettingsRecord w = recordFrom(first);
    EXPECT_EQ(w.WindowTop, 37);
    EXPECT_EQ(w.WindowLeft, 45);
    EXPECT_EQ(w.WindowWidth, 523);
    EXPECT_EQ(w.WindowHeight, 311);
}

TEST_F(SettingsApply, AMovedWindowIsStoredWhereItWasLeft) {
    showWindow();
    form->move(210, 160);
    // move() places the outer frame but resize() sets the area inside it, so the outer size is
    // asked of the window and not taken to be 480 by 260.
    form->resize(480, 260);
    QCoreApplication::processEvents();
    const QRect outer = form->frameGeometry();
    closeWindow();
    const TSettingsRecord w = recordFrom(readSettings());
    EXPECT_EQ(QRect(w.WindowLeft, w.WindowTop, w.WindowWidth, w.WindowHeight), outer);
    EXPECT_EQ(outer.topLeft(), QPoint(210, 160));
    restart();
    showWindow();
    EXPECT_EQ(form->frameGeometry(), outer);
}

TEST_F(SettingsApply, ClosingMaximisedKeepsThePlacementFromTheStartOfTheRun) {
    showWindow();
    // Moved first, so that a placement taken from the window at close would show up as 300, 250 in
    // the file.
    form->move(300, 250);
    QCoreApplication::processEvents();
    form->setWindowState(Qt::WindowMaximized);
    QCoreApplication::processEvents();
    closeWindow();
    TSettingsRecord w = recordFrom(readSettings());
    EXPECT_EQ(w.Maximized, 1);
    // No file was read, so the placement kept is the record's default and not the two thirds of
    // the screen the window opened at.
    EXPECT_EQ(QRect(w.WindowLeft, w.WindowTop, w.WindowWidth, w.WindowHeight), QRect(100, 100, 400, 200));

    // The next run shows maximised, and restores to the stored placement.
    restart();
    // The state is already set before the window is shown, so it opens maximised at once.
    EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
    showWindow();
    EXPECT_TRUE(form->isMaximized());
    form->setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->frameGeometry(), QRect(100, 100, 400, 200));
    closeWindow();
    w = recordFrom(readSettings());
    // Closed in its normal state, the window clears the flag again, and its placement is now taken
    // from where it stands.
    EXPECT_EQ(w.Maximized, 0);
    EXPECT_EQ(QRect(w.WindowLeft, w.WindowTop, w.WindowWidth, w.WindowHeight), QRect(100, 100, 400, 200));
}

TEST_F(SettingsApply, FontsAndSwitchesChangedDuringTheRunAreWritten) {
    // Stands in for the user in the font dialog: it changes the font passed in and returns true
    // for OK.
    dialogs.fontAnswers.push_back([](QFont &font) {
        font = QFont(QStringLiteral("DejaVu Serif"), 14);
        font.setBold(true);
        return true;
    });
    form->ViewChangeFont1->Execute();
    // Each Execute flips its switch. Word wrap starts on and ends as 0; the three after it start
    // off and end as 1.
    form->ViewWordWrap->Execute();
    form->ViewStatusBar->Execute();
    form->ViewButtons->Execute();
    form->ViewURL->Execute();
    closeWindow();
    const TSettingsRecord w = recordFrom(readSettings());
    EXPECT_EQ(GetShortString(w.WindowsFont.Name), "DejaVu Serif");
    EXPECT_EQ(w.WindowsFont.Size, 14);
    // Bold alone is 1 in the style byte; italic, in the user record above, is 2.
    EXPECT_EQ(w.WindowsFont.Style, 1);
    EXPECT_EQ(w.WindowsFont.Color, std::int32_t(0x80000008u)); // not the dialog's business
    EXPECT_EQ(w.WindowsFont.Charset, 1);
    EXPECT_EQ(GetShortString(w.DosFont.Name), "MS Sans Serif");
    EXPECT_EQ(w.WordWrap, 0);
    EXPECT_EQ(w.ShowStatusBar, 1);
    EXPECT_EQ(w.ShowToolBar, 1);
    EXPECT_EQ(w.UrlDetection, 1);
}

// The switches kept in the INI file beside the record: each starts at its
// default, takes effect at once when switched, and comes back so after a
// restart, whichever way it was left.
TEST_F(SettingsApply, IniSwitchesSurviveARestartBothWays) {
    struct Case {
        const char *name;
        // A pointer to member and not to the action itself: restart() replaces the form, so the
        // action has to be looked up anew in the current one. inEffect takes the form as an
        // argument for the same reason.
        TAction *TForm1::*action;
        bool byDefault;
        std::function<bool(TForm1 &)> inEffect;
    };
    const Case cases[] = {
        {"show blanks", &TForm1::ViewShowBlanks, false, [](TForm1 &f) { return f.RichEdit->ShowBlanks(); }},
        {"recognise pages", &TForm1::ViewRecognisePages, true,
         [](TForm1 &f) { return f.Document->RecognisePages; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removed before the restart, as the new form must find no stored switch if it is to show
        // the default.
        QFile::remove(IniFilePath(exePath()));
        restart();
        EXPECT_EQ((form.get()->*c.action)->Checked(), c.byDefault);
        EXPECT_EQ(c.inEffect(*form), c.byDefault);
        // Away from the default first, then back to it, so that a stored default also has to win
        // over the other value stored before.
        for (bool now : {!c.byDefault, c.byDefault}) {
            (form.get()->*c.action)->Execute();
            EXPECT_EQ((form.get()->*c.action)->Checked(), now);
            EXPECT_EQ(c.inEffect(*form), now);
            // Written when switched, not at close: a run that ends
            // abruptly keeps it too.
            restart();
            EXPECT_EQ((form.get()->*c.action)->Checked(), now);
            EXPECT_EQ(c.inEffect(*form), now);
        }
    }
}

TEST_F(SettingsApply, AnUnusableSettingsPathIsNeverReported) {
    // A directory where the file should be: neither read nor written, and
    // nothing is shown (a message box would fail the scripted dialogs).
    ASSERT_TRUE(QDir().mkdir(settingsPath()));
    restart();
    // Something does exist at the path, so the record's default placement applies, not the one for
    // a first run.
    EXPECT_EQ(form->frameGeometry(), QRect(100, 100, 400, 200));
    closeWindow();
    EXPECT_TRUE(QFileInfo(settingsPath()).isDir());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(SettingsApply, AWriteCutShortLeavesTheOldFileWhole) {
    const QByteArray old = recordBytes(userRecord(exePath()));
    writeSettings(old);
    restart();
    form->move(10, 10); // something to write
    {
        // The limit of 1000 bytes is below the record's 2916, so the write fails part of the way.
        // It holds for this block alone and is lifted before the checks.
        FileSizeLimit full(1000); // the record does not fit
        closeWindow();
    }
    // The old record must survive byte for byte, so the new one cannot have been written straight
    // over it.
    EXPECT_EQ(readSettings(), old);
    EXPECT_EQ(QDir(exeDir.path()).entryList(QDir::Files), QStringList{"Quillery.qly"}); // no leftovers
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(SettingsApply, TheRememberedLanguageFileIsReadAgainAtStart) {
    // The settings below hold a bare file name, which is looked up in the program's folder, so the
    // file is copied there.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLERY_LANG_DIR "/russian.lng"), exePath() + "russian.lng"));
    TSettingsRecord r = userRecord(exePath());
    SetPath(r.LangFile, QStringLiteral("russian.lng"));
    writeSettings(recordBytes(r));
    restart();
    EXPECT_EQ(form->File1->title(), QString::fromUtf8("&Файл"));
    EXPECT_NE(form->UiStrings.str("can't open"), "Can not open file");

    // Messages are built from the texts in force.
    dialogs.messageAnswers.push_back(mb::IdOk);
    form->Document->OpenDocument(exePath() + "missing.txt");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The message is the translated text, a space, the path, a full stop and, on a new line, the
    // system's text for a missing file.
    EXPECT_EQ(dialogs.messages[0].text, form->UiStrings.str("can't open") + ' ' + exePath() + "missing.txt.\n" +
                                            qt_error_string(ENOENT));
    EXPECT_EQ(dialogs.messages[0].caption, form->UiStrings.str("error"));

    closeWindow();
    // The name is written back as it was read, so the following run finds the language file too.
    EXPECT_EQ(GetPath(recordFrom(readSettings()).LangFile), "russian.lng");
}

TEST_F(SettingsApply, ALanguageFileThatIsGoneIsForgottenSilently) {
    TSettingsRecord r = userRecord(exePath());
    SetPath(r.LangFile, QStringLiteral("gone.lng"));
    writeSettings(recordBytes(r));
    restart();
    EXPECT_EQ(form->File1->title(), "&File");
    closeWindow();
    // The name is cleared in the file as well, so later runs do not look for it again.
    EXPECT_EQ(GetPath(recordFrom(readSettings()).LangFile), "");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(BoundPlacement, KeepsUsableValuesAndBringsInOnlyWhatTheWindowSystemCannotTake) {
    struct Case {
        std::int32_t top, left, width, height;
        QRect expected;
    };
    // Coordinates are held to -30000 to 30000 and sizes to 1 to 8192. In the fourth row the top
    // INT_MIN becomes -30000 and the left INT_MAX becomes 30000; the width is cut to 8192 and the
    // height raised to 1. The last row sits on the limits and passes unchanged.
    const Case cases[] = {
        {100, 100, 400, 200, QRect(100, 100, 400, 200)},
        {-50, 5000, 300, 300, QRect(5000, -50, 300, 300)}, // off the screen stays off
        {0, 0, -5, 0, QRect(0, 0, 1, 1)},
        {INT_MIN, INT_MAX, INT_MAX, INT_MIN, QRect(30000, -30000, 8192, 1)},
        {30000, -30000, 8192, 8192, QRect(-30000, 30000, 8192, 8192)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.top << ' ' << c.left << ' ' << c.width << ' ' << c.height);
        EXPECT_EQ(BoundPlacement(c.top, c.left, c.width, c.height), c.expected);
    }
}

TEST_F(SettingsApply, AbsurdValuesNeitherCrashNorHang) {
    // Each entry spoils a few fields of an otherwise good record, so a failure points at those
    // fields.
    const std::function<void(TSettingsRecord &)> cases[] = {
        [](TSettingsRecord &r) { r.WindowsFont.Size = 0; },
        [](TSettingsRecord &r) { r.WindowsFont.Size = INT_MAX; },
        [](TSettingsRecord &r) { r.WindowsFont.Size = INT_MIN; },
        [](TSettingsRecord &r) { r.WindowWidth = -5; },
        [](TSettingsRecord &r) { r.WindowWidth = INT_MAX, r.WindowHeight = -5; },
        [](TSettingsRecord &r) { r.WindowHeight = INT_MAX, r.WindowWidth = 0; },
        [](TSettingsRecord &r) { r.WindowTop = INT_MIN, r.WindowLeft = INT_MAX; },
        [](TSettingsRecord &r) { r.WindowTop = INT_MAX, r.WindowLeft = INT_MIN, r.Maximized = 0xFF; },
        [](TSettingsRecord &r) { r.SaveFilterIndex = 0, r.OpenFilterIndex = 255; },
        [](TSettingsRecord &r) {
            r.WindowsFont.Style = 0xFF;
            r.WindowsFont.Color = -1;
            SetShortString(r.WindowsFont.Name, std::string(255, '\xFF'));
        },
        [](TSettingsRecord &r) { r.WordWrap = 0x80, r.ShowToolBar = 0xFF, r.ShowStatusBar = 2, r.UrlDetection = 7; },
        [](TSettingsRecord &r) { SetShortString(r.LastDir, std::string(255, '\xC3')); },
    };
    int index = 0;
    for (const auto &spoil : cases) {
        SCOPED_TRACE(index++);
        // A fresh record for each case, so that the damage does not add up.
        TSettingsRecord r = userRecord(exePath());
        spoil(r);
        writeSettings(recordBytes(r));
        restart();
        showWindow();
        const QRect outer = form->frameGeometry();
        EXPECT_LE(outer.width(), MaxPlacementExtent);
        EXPECT_LE(outer.height(), MaxPlacementExtent);
        EXPECT_LE(std::abs(outer.left()), MaxPlacementCoordinate);
        EXPECT_LE(std::abs(outer.top()), MaxPlacementCoordinate);
        // Font sizes of 0, INT_MAX and INT_MIN must all end up as a size between 1 and 1000 that
        // can be laid out.
        const int points = edit().font().pointSize();
        EXPECT_GE(points, 1);
        EXPECT_LE(points, 1000);
        // Text is laid out and painted with the spoilt font and wrap values, since trouble with
        // them might show only there.
        edit().SetText("some text to lay out");
        form->RichEdit->repaint();
        // With the modified mark cleared, FileNew has no changes to ask about, and no dialog
        // answer is queued here.
        edit().SetModified(false);
        form->FileNew->Execute();
        closeWindow();
        EXPECT_EQ(readSettings().size(), 2916);
    }
}

TEST_F(SettingsApply, APlacementOffTheScreenIsShownOnItAndStoredAsItWas) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        QRect stored;
    } cases[] = {
        {QRect(202, 220, 1800, 1324)},                   // larger than the screen
        {QRect(screen.right() + 500, 40, 300, 200)},     // right of every screen
        {QRect(-2000, -1500, 320, 240)},                 // above and left of it
        {QRect(screen.right() - 100, 50, 400, 200)},     // half off its edge
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.x());
        TSettingsRecord r = userRecord(exePath());
        r.WindowLeft = c.stored.left();
        r.WindowTop = c.stored.top();
        r.WindowWidth = c.stored.width();
        r.WindowHeight = c.stored.height();
        writeSettings(recordBytes(r));
        restart();
        showWindow();
        // The whole frame must be inside the usable area, which also means that a window larger
        // than the screen is shrunk.
        EXPECT_TRUE(screen.contains(form->frameGeometry())) << form->frameGeometry().x();
        // Not moved by the user: the stored placement stays what it was.
        closeWindow();
        TSettingsRecord w = recordFrom(readSettings());
        // Fitting to the screen changes only what is shown. Stored again, the fitted rectangle
        // would replace the user's own placement.
        EXPECT_EQ(QRect(w.WindowLeft, w.WindowTop, w.WindowWidth, w.WindowHeight), c.stored);
    }
    // Moved by the user: where it was left.
    restart();
    // The file still holds the last case, half off the edge, so the window again opens at a fitted
    // place before it is moved.
    showWindow();
    form->move(screen.left() + 20, screen.top() + 30);
    QCoreApplication::processEvents();
    const QRect moved = form->frameGeometry();
    closeWindow();
    const TSettingsRecord w = recordFrom(readSettings());
    // Once the user has moved the window, its real frame replaces the stored placement.
    EXPECT_EQ(QRect(w.WindowLeft, w.WindowTop, w.WindowWidth, w.WindowHeight), moved);
}

TEST(FirstPlacement, TwoThirdsOfTheAreaCentred) {
    // The area's own origin is added to the centred offset. In the second row the top is 24 +
    // (1056 - 704) / 2 = 200; in the third the left is -1280 + 213 = -1067. An empty area gives an
    // empty rectangle.
    struct Case {
        QRect area, expected;
    } cases[] = {
        {QRect(0, 0, 1280, 1024), QRect(213, 171, 853, 682)},
        {QRect(0, 24, 1920, 1056), QRect(320, 200, 1280, 704)}, // a panel along the top
        {QRect(-1280, 0, 1280, 1024), QRect(-1067, 171, 853, 682)},
        {QRect(), QRect()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FirstPlacement(c.area), c.expected) << c.area.x() << "," << c.area.y();
}

TEST(FitPlacementToScreens, KeepsWhatFitsAndBringsTheRestOntoTheNearestScreen) {
    // The panel leaves 984 usable rows, so a window 200 high can start no lower than 784.
    const QRect left(0, 0, 1280, 1024 - 40);  // a panel at the bottom
    const QRect right(1280, 0, 1920, 1080);
    // The screen sharing the larger part of the window wins. At x 1200 and 400 wide, 80 columns
    // lie on the first and 320 on the second, so it moves right to 1280; at 1000 it is 280 against
    // 120, so it moves left to 1280 - 400 = 880. A window touching no screen goes to the nearest.
    // A size is cut only where it exceeds the screen, and with no screens the rectangle is
    // returned as it came.
    const struct {
        const char *name;
        QRect outer;
        QList<QRect> screens;
        QRect expected;
    } cases[] = {
        {"fits", QRect(100, 100, 400, 200), {left}, QRect(100, 100, 400, 200)},
        {"touches the edges", QRect(0, 0, 1280, 984), {left}, QRect(0, 0, 1280, 984)},
        {"larger than the screen", QRect(202, 220, 1800, 1324), {left}, QRect(0, 0, 1280, 984)},
        {"below the panel", QRect(100, 900, 400, 200), {left}, QRect(100, 784, 400, 200)},
        {"left of the screen", QRect(-500, 100, 400, 200), {left}, QRect(0, 100, 400, 200)},
        {"on the second screen", QRect(1500, 100, 400, 200), {left, right}, QRect(1500, 100, 400, 200)},
        {"mostly on the second", QRect(1200, 100, 400, 200), {left, right}, QRect(1280, 100, 400, 200)},
        {"mostly on the first", QRect(1000, 100, 400, 200), {left, right}, QRect(880, 100, 400, 200)},
        {"far right, nearest is the second", QRect(5000, 500, 400, 200), {left, right},
         QRect(2800, 500, 400, 200)},
        {"below both, nearer the first", QRect(300, 2000, 400, 200), {left, right}, QRect(300, 784, 400, 200)},
        {"too tall for the first, on it", QRect(10, 10, 600, 2000), {left, right}, QRect(10, 0, 600, 984)},
        {"no screens", QRect(-500, 100, 400, 200), {}, QRect(-500, 100, 400, 200)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FitPlacementToScreens(c.outer, c.screens), c.expected) << c.name;
}

} // namespace
