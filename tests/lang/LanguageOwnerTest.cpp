// The language object alone: a file's captions reach the window through its
// hook, its texts the table; the settings remember the file.
#include "lang/Language.h"
#include "platform/Application.h"
#include "settings/SettingsRecord.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <QTemporaryDir>
#include <QWidget>

#include <utility>
#include <vector>

namespace {

// Members are built in the order declared: app needs dialogs, and language needs app, owner and
// settings, so language has to come after them.
class LanguageOwner : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    TApplication app{dialogs};
    QWidget owner;
    TSettingsRecord settings{};
    TLanguage language{app, owner, settings};
    std::vector<std::pair<QString, QString>> captions;

    LanguageOwner() {
        // Records each call in order, so the tests can check by index which caption came when.
        language.OnCaption = [this](const QString &target, const QString &text) { captions.emplace_back(target, text); };
    }
};

TEST_F(LanguageOwner, CaptionsGoToTheHookAndTextsToTheTable) {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/ru.lng");
    // "Файл" and "Не найдено." in Windows-1251; "convert" names two menus.
    writeBytes(path, "File=\xD4\xE0\xE9\xEB\r\nconvert=K\r\ncan't find=\xCD\xE5 \xED\xE0\xE9\xE4\xE5\xED\xEE.\r\n");

    language.LoadLanguageFile(path);
    // Three calls from three lines: "File" gives one, "convert" gives two with the same text, and
    // "can't find" gives none because it goes to UiStrings.
    ASSERT_EQ(captions.size(), 3u);
    EXPECT_EQ(captions[0], std::make_pair(QStringLiteral("File1"), QStringLiteral("Файл")));
    EXPECT_EQ(captions[1].second, QStringLiteral("K"));
    EXPECT_EQ(captions[2].second, QStringLiteral("K"));
    EXPECT_NE(captions[1].first, captions[2].first);
    EXPECT_EQ(language.UiStrings.str("can't find"), QStringLiteral("Не найдено."));
    // The path is stored in two parts, the bare name and the directory with its closing slash.
    EXPECT_EQ(GetPath(settings.LangFile), QStringLiteral("ru.lng"));
    EXPECT_EQ(GetPath(settings.LangDir), dir.path() + QLatin1Char('/'));
}

TEST_F(LanguageOwner, AnUnreadableFileChangesNothingAndIsForgotten) {
    // A name is set first, so that the empty LangFile below shows it was cleared and not merely
    // never filled.
    SetPath(settings.LangFile, QStringLiteral("old.lng"));
    QTemporaryDir dir;
    language.LoadLanguageFile(dir.path() + QStringLiteral("/missing.lng"));
    EXPECT_TRUE(captions.empty());
    // The built-in text is still in place after the failed load.
    EXPECT_EQ(language.UiStrings.str("can't find"), QStringLiteral("Searching string not found."));
    EXPECT_TRUE(GetPath(settings.LangFile).isEmpty());
    EXPECT_EQ(GetPath(settings.LangDir), dir.path() + QLatin1Char('/')) << "the next View > Language starts there";
}

} // namespace
