// Portable and installed copies: where the language files, the settings and
// the first documents go.

#include "settings/CopyLayout.h"
#include "settings/SettingsRecord.h"
#include "support/ScriptedDialogs.h"

#include "platform/ActionList.h"
#include "platform/Application.h"
#include "shell/MainForm.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// QUILLERY_LANG_DIR has to be a string literal, since "/" is joined to it at compile time; the
// closing slash lets file names be appended directly.
const QString LangDir = QStringLiteral(QUILLERY_LANG_DIR "/");

// A prefix in a temporary folder: <root>/usr/bin/ and <root>/usr/share/quillery/.
class CopyLayout : public ::testing::Test {
protected:
    // Removed with its contents when the fixture goes, and gtest builds a new fixture for each
    // test, so no test sees another's files.
    QTemporaryDir root;
    QString bin() const { return root.path() + QStringLiteral("/usr/bin/"); }
    QString share() const { return root.path() + QStringLiteral("/usr/share/quillery/"); }

    // Makes bin but not share, because whether share exists is part of what the tests vary. A
    // failed ASSERT here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir().mkpath(bin()));
    }
    // Copies the Russian file whatever name is asked for. QFile::copy does not overwrite, so a
    // second call with the same folder and name fails; the ASSERT then leaves just this helper,
    // and the calling test goes on.
    void putLanguageFile(const QString &dir, const QString &name = QStringLiteral("russian.lng")) {
        ASSERT_TRUE(QDir().mkpath(dir));
        ASSERT_TRUE(QFile::copy(LangDir + QStringLiteral("russian.lng"), dir + name));
    }
};

// Builds each layout on disk and asks the layout functions about it. With files in both places,
// for example, installed is false, so languages, documents and settings are all expected under
// exe.
TEST_F(CopyLayout, TheLanguageFilesDecideBetweenPortableAndInstalled) {
    struct Case {
        const char *what;
        bool besideExe, inShare, shareExists;
        bool installed;
    };
    const Case cases[] = {
        {"language files beside the executable only", true, false, false, false},
        {"beside the executable and in share: the executable's own win", true, true, true, false},
        {"only in share: an installed copy", false, true, true, true},
        {"share without language files", false, false, true, false},
        {"no language files anywhere", false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new prefix for each row: files left by the row before would change the answer.
        QTemporaryDir fresh;
        const QString exe = fresh.path() + QStringLiteral("/usr/bin/");
        const QString installed = fresh.path() + QStringLiteral("/usr/share/quillery/");
        ASSERT_TRUE(QDir().mkpath(exe));
        if (c.shareExists)
            ASSERT_TRUE(QDir().mkpath(installed));
        if (c.besideExe)
            ASSERT_TRUE(QFile::copy(LangDir + QStringLiteral("english.lng"), exe + QStringLiteral("english.lng")));
        if (c.inShare)
            ASSERT_TRUE(QFile::copy(LangDir + QStringLiteral("russian.lng"), installed + QStringLiteral("russian.lng")));

        EXPECT_EQ(IsInstalledCopy(exe), c.installed);
        EXPECT_EQ(DefaultLanguageDir(exe), c.installed ? installed : exe);
        EXPECT_EQ(DefaultDocumentDir(exe), c.installed ? QDir::homePath() + QLatin1Char('/') : exe);
        const QString settings = SettingsFilePath(exe);
        EXPECT_EQ(settings.startsWith(exe), !c.installed) << settings.toStdString();
        EXPECT_TRUE(settings.endsWith(QStringLiteral("/Quillery.qly")));
    }
}

TEST_F(CopyLayout, AFolderNamedLikeALanguageFileDoesNotCount) {
    // This also creates share itself, so the case is a share folder whose one matching name is a
    // directory.
    ASSERT_TRUE(QDir().mkpath(share() + QStringLiteral("old.lng")));
    EXPECT_EQ(InstalledLanguageDir(bin()), QString());
    EXPECT_FALSE(IsInstalledCopy(bin()));
}

TEST_F(CopyLayout, DefaultsOfAnInstalledCopyPointAtItsLanguageFolderAndTheHome) {
    putLanguageFile(share());
    TSettingsRecord record{};
    ApplyDefaults(record, bin());
    EXPECT_EQ(GetPath(record.LangDir), share());
    EXPECT_EQ(GetPath(record.LastDir), QDir::homePath() + QLatin1Char('/'));
    EXPECT_EQ(GetShortString(record.LangFile), "");
}

TEST_F(CopyLayout, AnInstalledCopyOffersItsLanguageFilesAndKeepsItsSettingsOutOfBin) {
    putLanguageFile(share());
    // The configuration folder of a test run, not the user's.
    struct TestConfigFolder {
        // Test mode is process-wide, so the destructor switches it off again even when an ASSERT
        // returns early.
        TestConfigFolder() { QStandardPaths::setTestModeEnabled(true); }
        ~TestConfigFolder() { QStandardPaths::setTestModeEnabled(false); }
    } testConfig;
    // Asked after the language file is in place and test mode is on, since both decide the path.
    const QString settings = SettingsFilePath(bin());
    // The test configuration folder outlives the temporary prefix, so a file from an earlier run
    // could otherwise be read as this run's settings.
    QFile::remove(settings);

    ScriptedDialogs dialogs;
    TApplication app(dialogs);
    {
        TForm1 form(app, {bin(), {QStringLiteral("quillery")}});
        form.CreateDialogs();
        // Plays the user: checks the folder the dialog opens in, picks the Russian file there and
        // accepts.
        dialogs.openAnswers.push_back([&](TFileDialogState &state) {
            EXPECT_EQ(state.initialDir, share());
            state.fileName = state.initialDir + QStringLiteral("russian.lng");
            return true;
        });
        form.ViewLanguageExecute();
        // The expectation inside the answer counts for nothing unless the dialog was really asked
        // for.
        ASSERT_EQ(dialogs.openRequests.size(), 1u);
        EXPECT_EQ(form.File1->title(), QStringLiteral("&Файл"));
        form.FormClose();
    }
    EXPECT_FALSE(QFile::exists(bin() + QStringLiteral("Quillery.qly")));
    TSettingsRecord written{};
    EXPECT_TRUE(ReadSettingsFile(written, settings));
    EXPECT_EQ(GetPath(written.LangDir), share());
    EXPECT_EQ(GetShortString(written.LangFile), "russian.lng");
    QFile::remove(settings);
}

TEST_F(CopyLayout, APortableCopyKeepsEverythingBesideItsExecutable) {
    putLanguageFile(bin());
    putLanguageFile(share()); // an installed copy in the same prefix changes nothing
    ScriptedDialogs dialogs;
    TApplication app(dialogs);
    TForm1 form(app, {bin(), {QStringLiteral("quillery")}});
    EXPECT_EQ(GetPath(form.Settings.LangDir), bin());
    EXPECT_EQ(GetPath(form.Settings.LastDir), bin());
    form.FormClose();
    // The form is still alive here, so it is FormClose that wrote the file, not the destructor.
    EXPECT_TRUE(QFile::exists(bin() + QStringLiteral("Quillery.qly")));
}

TEST(FirstStart, SpeaksTheSystemsLanguageOnceAndTheChoiceStays) {
    // The configuration folder of a test run, not the user's.
    struct TestConfigFolder {
        TestConfigFolder() { QStandardPaths::setTestModeEnabled(true); }
        ~TestConfigFolder() { QStandardPaths::setTestModeEnabled(false); }
    } testConfig;
    const QLocale russian(QLocale::Russian, QLocale::Russia), plain(QLocale::C);
    struct Case {
        bool installed;
        QLocale first;
        const char *menu;     // File's title after the first start
        const char *langFile; // what the settings remember
    };
    const Case cases[] = {
        {false, russian, "&Файл", "russian.lng"},
        {false, plain, "&File", ""},
        {true, russian, "&Файл", "russian.lng"},
        {true, plain, "&File", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.installed ? "installed " : "portable ") + c.menu);
        QTemporaryDir root;
        const QString bin = root.path() + QStringLiteral("/usr/bin/");
        const QString share = root.path() + QStringLiteral("/usr/share/quillery/");
        const QString langDir = c.installed ? share : bin;
        ASSERT_TRUE(QDir().mkpath(bin));
        ASSERT_TRUE(QDir().mkpath(langDir));
        // Both files are there in each row, so a plain locale giving "&File" is a choice and not
        // the lack of a file.
        for (const char *name : {"russian.lng", "english.lng"})
            ASSERT_TRUE(QFile::copy(LangDir + QLatin1String(name), langDir + QLatin1String(name)));
        const QString settings = SettingsFilePath(bin);
        // Both installed rows share one settings path in the test configuration folder; a file
        // left there would turn a first start into a later one.
        QFile::remove(settings);

        ScriptedDialogs dialogs;
        TApplication app(dialogs);
        {
            TForm1 form(app, {bin, {QStringLiteral("quillery")}, c.first});
            EXPECT_EQ(form.File1->title(), QString::fromUtf8(c.menu));
            form.FormClose();
        }
        TSettingsRecord written{};
        ASSERT_TRUE(ReadSettingsFile(written, settings));
        EXPECT_EQ(GetShortString(written.LangFile), c.langFile);

        // The next start, under the other language, keeps the first choice.
        {
            // In the second row the first start was plain and this one is Russian, yet the menu
            // stays "&File": a settings file with an empty language name counts as a choice made.
            TForm1 form(app, {bin, {QStringLiteral("quillery")}, c.first == russian ? plain : russian});
            EXPECT_EQ(form.File1->title(), QString::fromUtf8(c.menu));
            form.FormClose();
        }
        QFile::remove(settings);
    }
}

TEST(FirstStart, OnlyALanguageWithAFileInTheFolderCounts) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(QFile::copy(LangDir + QStringLiteral("russian.lng"), folder + QStringLiteral("russian.lng")));
    ASSERT_TRUE(QFile::copy(LangDir + QStringLiteral("english.lng"), folder + QStringLiteral("english.lng")));
    // The language decides, not the country: Russian in Ukraine still finds russian.lng.
    EXPECT_EQ(SystemLanguageFile(folder, QLocale(QLocale::Russian, QLocale::Ukraine)), folder + "russian.lng");
    // English gives no file although english.lng is there; an empty name leaves the built-in
    // texts, which are English already.
    EXPECT_EQ(SystemLanguageFile(folder, QLocale(QLocale::English, QLocale::UnitedKingdom)), QString());
    EXPECT_EQ(SystemLanguageFile(folder, QLocale(QLocale::German)), QString());
    EXPECT_EQ(SystemLanguageFile(folder, QLocale::c()), QString());
    EXPECT_EQ(SystemLanguageFile(dir.path() + QStringLiteral("/none/"), QLocale(QLocale::Russian)), QString());
}

} // namespace
