// Language files applied to the running main window: captions, the text
// table, the View > Language command and the files that ship with the program.

#include "support/FormFixture.h"
#include "support/TempDir.h"

#include "convert/CaseForm.h"
#include "search/GoToForm.h"
#include "lang/LanguageFile.h"
#include "lang/LanguageKeys.h"
#include "codepage/Cp1251.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>

#include <map>
#include <random>
#include <set>

namespace {

using LanguageCommands = FormFixture;

// The macro must expand to a string literal, as it is joined to the slash at compile time. The
// slash lets the tests append a bare file name.
const QString LangDir = QStringLiteral(QUILLERY_LANG_DIR "/");

// Joins the two places a key can live, the caption table and the text table. Nothing is folded or
// made unique here, so the strings are the keys just as the tables spell them.
std::vector<std::string> allKeys() {
    std::vector<std::string> keys;
    for (const TCaptionKey &k : CaptionKeys())
        keys.push_back(k.key);
    for (const auto &e : TUiStrings::entries())
        keys.push_back(e.key);
    return keys;
}

// Gives null for an unknown name; shownText turns that into a visible marker instead of following
// the pointer.
TAction *actionNamed(TForm1 &form, const char *name) {
    for (TAction *a : form.ActionList->actions())
        if (a->name() == QLatin1String(name))
            return a;
    return nullptr;
}

// What the user sees for a key now: the caption of its menu or action, or
// the text table's entry.
QString shownText(TForm1 &form, const std::string &key) {
    const int index = CaptionKeyIndex(key);
    if (index < 0)
        return form.UiStrings.str(key);
    // A target may name a menu or an action, so menus are tried first by object name. If neither
    // exists, the marker text is the same before and after a load, which makes the test that
    // expects every text to change fail for that key.
    const char *target = CaptionKeys()[std::size_t(index)].target;
    if (auto *menu = form.findChild<QMenu *>(QLatin1String(target)))
        return menu->title();
    TAction *action = actionNamed(form, target);
    return action ? action->Caption() : QStringLiteral("<no target>");
}

// Every text a language key reaches, as UTF-8 so that a difference reads well.
std::map<std::string, std::string> snapshot(TForm1 &form) {
    std::map<std::string, std::string> texts;
    for (const std::string &key : allKeys())
        texts[key] = shownText(form, key).toStdString();
    // Convert2 takes its title from the same key as Convert1, so it needs an entry of its own
    // under a name that is no language key. A line case that renames "convert" would have to list
    // this entry as changed too.
    texts["convert (popup)"] = form.Convert2->title().toStdString();
    return texts;
}

QString plainTextOf(const QString &html) {
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText();
}

// The accelerator letter of a caption: the character after the first single "&".
QChar acceleratorOf(const QString &caption) {
    // A double "&" stands for a literal one and is stepped over as a pair. In "A && &B" the pair
    // at 2 and 3 is skipped and the "&" at 5 gives "b". A lone "&" at the very end has no letter
    // after it, so the result is a null QChar, as it is for a caption without any.
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] != QLatin1Char('&'))
            return caption[i + 1].toLower();
        ++i;
    }
    return QChar();
}

// Each case loads one small file into a fresh window and compares the whole snapshot, so a key
// changed by accident fails as surely as one that was not changed.
TEST_F(LanguageCommands, FileEntriesByTheLineRule) {
    struct Case {
        const char *name;
        std::string bytes;
        std::map<std::string, std::string> changed; // UTF-8; every other key keeps its text
    };
    // Extra "=" signs and blanks right after the key are dropped, while one inside the value
    // stays: "find = = Look up" gives "Look up", but "url = a=b" gives "a=b". Only blanks are
    // trimmed from a key, so a tab or a BOM becomes part of it and the line matches nothing. The
    // BOM literal is split from "file" because the "f" would otherwise be read as one more hex
    // digit of the last escape.
    const Case cases[] = {
        {"blanks around key and value", "  Save As   =   Keep &as...  \r\n", {{"save as", "Keep &as..."}}},
        {"several = after the key", "find = = Look up\r\n", {{"find", "Look up"}}},
        {"capitals reach the text table", "OK = Fine\r\n", {{"ok", "Fine"}}},
        {"mixed case with w is the dialog caption", "Page Setup W = Paper\r\n", {{"page setup w", "Paper"}}},
        {"the later line wins", "exit = One\r\nexit = Two\r\n", {{"exit", "Two"}}},
        {"value keeps an inner =", "url = a=b\n", {{"url", "a=b"}}},
        {"CR, LF and CR LF breaks", "file = A\redit = B\nview = C\r\nhelp = D",
         {{"file", "A"}, {"edit", "B"}, {"view", "C"}, {"help", "D"}}},
        {"BOM belongs to the first key", "\xEF\xBB\xBF" "file = X\r\nedit = Y\r\n", {{"edit", "Y"}}},
        {"tab belongs to the first key", "\tfile = X\r\nedit = Y\r\n", {{"edit", "Y"}}},
        {"inner double blank or tab matches nothing", "save  as = X\r\nsave\tas = Y\r\n", {}},
        {"bytes are Windows-1251", "FILE = \xD4\xE0\xE9\xEB\r\n", {{"file", "Файл"}}},
        {"empty value and empty key skipped", "file =   \r\n = orphan\r\ncut == \r\npaste = Glue\r\n",
         {{"paste", "Glue"}}},
        {"no line with =", "just a note\r\nanother note\r\n", {}},
        {"empty file", "", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The old window goes first and a new one is made, because loaded texts stay in a window
        // and would leak into the next case.
        form.reset();
        create({QStringLiteral("quillery")});
        const auto before = snapshot(*form);
        const QString path = exeDir.filePath(QStringLiteral("case.lng"));
        writeBytes(path, c.bytes);

        form->Language.LoadLanguageFile(path);

        EXPECT_EQ(GetPath(form->Settings.LangFile), QStringLiteral("case.lng"));
        EXPECT_EQ(GetPath(form->Settings.LangDir), exePath());
        auto expected = before;
        // A misspelt key in the table above would add an entry here that the snapshot lacks, so
        // the comparison would fail rather than pass unnoticed.
        for (const auto &[key, text] : c.changed)
            expected[key] = text;
        EXPECT_EQ(snapshot(*form), expected);
    }
}

TEST_F(LanguageCommands, CaptionReachesTheMenuItem) {
    const QString path = exeDir.filePath(QStringLiteral("a.lng"));
    writeBytes(path, "  Save As   =   Keep &as...  \r\n");
    form->Language.LoadLanguageFile(path);
    // The File menu shows the action's text, shortcut after a tab.
    EXPECT_TRUE(form->File1->actions().contains(form->FileSaveAs->qaction()));
    // The part before the first tab is the caption; a text without a tab comes back whole.
    EXPECT_EQ(form->FileSaveAs->qaction()->text().section(QLatin1Char('\t'), 0, 0), QStringLiteral("Keep &as..."));
}

TEST_F(LanguageCommands, ConvertRenamesBothMenus) {
    const QString path = exeDir.filePath(QStringLiteral("a.lng"));
    writeBytes(path, "convert = Re&code\r\n");
    form->Language.LoadLanguageFile(path);
    EXPECT_EQ(form->Convert1->title(), QStringLiteral("Re&code"));
    EXPECT_EQ(form->Convert2->title(), QStringLiteral("Re&code"));
}

// Tries a file that does not exist and a folder with a language file's name. Both empty the stored
// file name, yet the stored directory still moves to the one that was tried.
TEST_F(LanguageCommands, UnreadableFileKeepsTextsAndDirectory) {
    SetPath(form->Settings.LangFile, QStringLiteral("russian.lng"));
    const auto before = snapshot(*form);
    QDir(exeDir.path()).mkdir(QStringLiteral("sub"));
    const QString sub = exeDir.filePath(QStringLiteral("sub")) + QLatin1Char('/');
    QDir(sub).mkdir(QStringLiteral("folder.lng"));

    for (const QString &path : {sub + QStringLiteral("vanished.lng"), sub + QStringLiteral("folder.lng")}) {
        SCOPED_TRACE(path.toStdString());
        // The failed load empties this setting, so it is filled again for each path; otherwise the
        // second pass would find it empty whatever the load did.
        SetPath(form->Settings.LangFile, QStringLiteral("russian.lng"));
        form->Language.LoadLanguageFile(path);
        EXPECT_EQ(GetPath(form->Settings.LangFile), QString());
        EXPECT_EQ(GetPath(form->Settings.LangDir), sub);
        EXPECT_EQ(snapshot(*form), before);
    }
    // A failed load is silent: no message box was asked for.
    EXPECT_TRUE(dialogs.messages.empty());
}

// Loading lays a file over the texts in force and does not go back to the built-in ones first, so
// keys the second file leaves out stay Russian.
TEST_F(LanguageCommands, LaterFileOnlyReplacesWhatItNames) {
    form->Language.LoadLanguageFile(LangDir + QStringLiteral("russian.lng"));
    const auto russian = snapshot(*form);
    const QString path = exeDir.filePath(QStringLiteral("file-only.lng"));
    writeBytes(path, "file = Doc&ument\r\n");

    form->Language.LoadLanguageFile(path);

    auto expected = russian;
    expected["file"] = "Doc&ument";
    EXPECT_EQ(snapshot(*form), expected);
    EXPECT_EQ(GetPath(form->Settings.LangFile), QStringLiteral("file-only.lng"));
}

TEST_F(LanguageCommands, MarkupInACaptionIsShownLiterally) {
    const QString path = exeDir.filePath(QStringLiteral("html.lng"));
    const QString markup = QStringLiteral("<b>Open</b><br><img src=x>");
    writeBytes(path, "open = " + markup.toStdString() + "\r\n");
    form->Language.LoadLanguageFile(path);
    form->ActionList->UpdateAll();

    EXPECT_EQ(form->FileOpen->Caption(), markup);
    EXPECT_EQ(form->FileOpen->Hint(), markup);
    // The tooltip is rich text that renders back to the very characters.
    EXPECT_EQ(plainTextOf(form->FileOpen->qaction()->toolTip()), markup);
}

TEST_F(LanguageCommands, HintsFollowTranslatedCaptions) {
    form->Language.LoadLanguageFile(LangDir + QStringLiteral("russian.lng"));
    form->ActionList->UpdateAll();
    EXPECT_EQ(form->FileSaveAs->Hint(), QString::fromUtf8("Сохранить как..."));
    EXPECT_EQ(plainTextOf(form->FileSaveAs->qaction()->toolTip()), QString::fromUtf8("Сохранить как..."));
}

TEST_F(LanguageCommands, AnyContentLoadsWithoutHarm) {
    // Random bytes: readable, applied, nothing breaks.
    std::mt19937 rng(7);
    // The fixed seed gives the same bytes on every run, so a failure can be repeated. The file
    // name kept in the settings shows that the file was accepted and not refused as unreadable.
    std::string binary(512 * 1024, '\0');
    for (char &c : binary)
        c = char(rng() & 0xFF);
    const QString binaryPath = exeDir.filePath(QStringLiteral("binary.lng"));
    writeBytes(binaryPath, binary);
    form->Language.LoadLanguageFile(binaryPath);
    EXPECT_EQ(GetPath(form->Settings.LangFile), QStringLiteral("binary.lng"));

    // One endless line just under the limit, no breaks: the caption takes
    // what a caption can show.
    std::string endless = "file = ";
    // The prefix is subtracted, so the file is exactly MaxLanguageFileSize bytes long: a file at
    // the limit still loads, and its value is cut to MaxLanguageValueLength.
    endless.append(std::size_t(MaxLanguageFileSize) - endless.size(), 'x');
    const QString endlessPath = exeDir.filePath(QStringLiteral("endless.lng"));
    writeBytes(endlessPath, endless);
    form->Language.LoadLanguageFile(endlessPath);
    EXPECT_EQ(GetPath(form->Settings.LangFile), QStringLiteral("endless.lng"));
    EXPECT_EQ(form->File1->title(), QString(qsizetype(MaxLanguageValueLength), QLatin1Char('x')));

    // Applies an entry without a file, to show that the text table cuts a long value just as a
    // menu caption does.
    form->Language.ApplyLanguageEntry("can't find", std::string(5000, 'z'));
    EXPECT_EQ(form->UiStrings.text("can't find"), std::string(MaxLanguageValueLength, 'z'));

    // The same key on every line, as many times as the limit allows.
    std::string repeated;
    // 8 is the length of "exit=ab" with its line break, so the loop stops before a line that would
    // pass the limit.
    while (repeated.size() + 8 <= std::size_t(MaxLanguageFileSize))
        repeated += "exit=ab\n";
    const QString repeatedPath = exeDir.filePath(QStringLiteral("repeated.lng"));
    writeBytes(repeatedPath, repeated);
    form->Language.LoadLanguageFile(repeatedPath);
    EXPECT_EQ(form->FileExit->Caption(), QStringLiteral("ab"));

    // Ten megabytes on one line: over the limit, so not a language file.
    const QString before = form->File1->title();
    std::string huge = "file = ";
    huge.append(10 * 1024 * 1024, 'y');
    const QString hugePath = exeDir.filePath(QStringLiteral("huge.lng"));
    writeBytes(hugePath, huge);
    form->Language.LoadLanguageFile(hugePath);
    // Too large a file ends like an unreadable one: the file name is emptied and the captions
    // stay. The title compared here is still the long run of "x" from the endless file.
    EXPECT_EQ(GetPath(form->Settings.LangFile), QString());
    EXPECT_EQ(form->File1->title(), before);

    // The window must still update and show itself with the odd texts left by all these loads.
    form->ActionList->UpdateAll();
    showAndFocus();
}

TEST_F(LanguageCommands, ViewLanguageStartsAtTheFileInForce) {
    const QString dir = exeDir.filePath(QStringLiteral("langs")) + QLatin1Char('/');
    QDir().mkpath(dir);
    // A copy in a folder of its own lets the checks tell the chosen directory from the one the
    // shipped files lie in.
    QFile::copy(LangDir + QStringLiteral("russian.lng"), dir + QStringLiteral("russian.lng"));
    SetPath(form->Settings.LangDir, dir);
    SetPath(form->Settings.LangFile, QStringLiteral("previous.lng"));
    const int openFilterIndex = form->Settings.OpenFilterIndex;

    // Answers are queued before the command runs, and the handler plays the user by editing the
    // dialog's state; returning true accepts the choice.
    dialogs.openAnswers.push_back([&](TFileDialogState &state) {
        state.fileName = dir + QStringLiteral("russian.lng");
        state.filterIndex = 2; // the user switched to "All Files"
        return true;
    });
    form->ViewLanguage->Execute();

    ASSERT_EQ(dialogs.openRequests.size(), 1u);
    // The request is recorded as it stood before the answer edited it, hence the old file name and
    // filter 1 although the answer sets 2. It refers into a list that the next Execute extends, so
    // it is read only before that.
    const TFileDialogState &asked = dialogs.openRequests[0];
    EXPECT_EQ(asked.initialDir, dir);
    EXPECT_EQ(asked.fileName, QStringLiteral("previous.lng"));
    EXPECT_EQ(asked.defaultExt, QStringLiteral("lng"));
    EXPECT_EQ(asked.filter, QStringLiteral("Language Files (*.lng)|*.lng|All Files (*.*)|*.*"));
    EXPECT_EQ(asked.filterIndex, 1);
    EXPECT_EQ(GetPath(form->Settings.LangFile), QStringLiteral("russian.lng"));
    EXPECT_EQ(GetPath(form->Settings.LangDir), dir);
    EXPECT_EQ(form->File1->title(), QString::fromUtf8("&Файл"));

    // Cancelled: nothing changes; the dialog kept its last filter, which is
    // not part of the settings.
    const auto before = snapshot(*form);
    dialogs.openAnswers.push_back([](TFileDialogState &) { return false; });
    form->ViewLanguage->Execute();
    ASSERT_EQ(dialogs.openRequests.size(), 2u);
    EXPECT_EQ(dialogs.openRequests[1].fileName, QStringLiteral("russian.lng"));
    EXPECT_EQ(dialogs.openRequests[1].filterIndex, 2);
    EXPECT_EQ(snapshot(*form), before);
    EXPECT_EQ(GetPath(form->Settings.LangFile), QStringLiteral("russian.lng"));
    // The language dialog's filter must not leak into the filter index that the settings keep
    // under this name.
    EXPECT_EQ(form->Settings.OpenFilterIndex, openFilterIndex);
}

TEST_F(LanguageCommands, DialogShowsNewTextsAtItsNextShow) {
    // The dialog goes through its normal show handling, which is where it takes its texts, without
    // appearing on the screen.
    form->CForm->setAttribute(Qt::WA_DontShowOnScreen);
    form->CForm->show();
    EXPECT_EQ(form->CForm->windowTitle(), QStringLiteral("Change Case"));
    form->CForm->hide();

    // Loaded while the dialog is hidden; the checks follow the next show, since a dialog is not
    // promised to change before that.
    form->Language.LoadLanguageFile(LangDir + QStringLiteral("russian.lng"));
    form->CForm->show();
    EXPECT_EQ(form->CForm->windowTitle(), QString::fromUtf8("Изменение регистра"));
    // The expected text is typed in Cyrillic letters that look like the Latin "OK"; retyping it in
    // Latin would make the check fail.
    EXPECT_EQ(form->CForm->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->text(), QString::fromUtf8("ОК"));
    EXPECT_EQ(form->CForm->findChild<QRadioButton *>(QStringLiteral("RB3"))->text(),
              QString::fromUtf8("&ВСЕ ПРОПИСНЫЕ"));
    form->CForm->hide();
}

TEST_F(LanguageCommands, GoToDialogTakesNewTextsAsPlainText) {
    // The form is its parent, but the dialog lives on the stack. It is destroyed at the end of the
    // test while the form still exists, so the form does not delete it a second time.
    TGoForm go(form->UiStrings, form.get());
    go.setAttribute(Qt::WA_DontShowOnScreen);
    go.show();
    EXPECT_EQ(go.windowTitle(), QStringLiteral("Go to position"));
    EXPECT_EQ(go.Label1->text(), QStringLiteral("Line"));
    go.hide();

    const QString path = exeDir.filePath(QStringLiteral("go.lng"));
    // The title's bytes are Windows-1251 and the expected text below is UTF-8. The blank after the
    // last escape also ends it, as a hex escape takes every hex digit that follows.
    writeBytes(path, "go to position w = \xCF\xE5\xF0\xE5\xF5\xEE\xE4 & co\r\n"
                     "line = <i>Row</i>\r\nsymbol = &Column\r\n");
    form->Language.LoadLanguageFile(path);
    go.show();
    // A window title shows "&" as it stands; a label reads no markup.
    EXPECT_EQ(go.windowTitle(), QString::fromUtf8("Переход & co"));
    EXPECT_EQ(go.Label1->text(), QStringLiteral("<i>Row</i>"));
    EXPECT_EQ(go.Label1->textFormat(), Qt::PlainText);
    EXPECT_EQ(go.Label2->text(), QStringLiteral("&Column"));
    go.hide();
}

// ---- the language files that ship with the program ----------------------

std::string shipped(const char *name) { return readBytes(LangDir + QLatin1String(name)); }

// Two checks work together: the set shows that no key is missing or unknown, and the number of
// entries catches a key named twice, which a set would hide. Keys are lowered first, so the files
// may spell them with capitals.
TEST(ShippedLanguageFiles, EachNamesEveryKeyOnce) {
    const std::vector<std::string> keys = allKeys();
    const std::set<std::string> expected(keys.begin(), keys.end());
    for (const char *name : {"russian.lng", "english.lng"}) {
        SCOPED_TRACE(name);
        const std::string bytes = shipped(name);
        const auto entries = ParseLanguageText(bytes);
        std::multiset<std::string> named;
        for (const TLanguageEntry &e : entries)
            named.insert(LowerKey(e.key));
        EXPECT_EQ(entries.size(), std::size_t(LanguageKeyCount));
        EXPECT_EQ(std::set<std::string>(named.begin(), named.end()), expected);

        // CR LF breaks only, and a header note that is not an entry.
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // Each half of a break looks for its partner, and the bounds tests keep a break at
            // either end of the file from reading outside it.
            if (bytes[i] == '\n')
                ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at " << i;
            if (bytes[i] == '\r')
                ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "bare CR at " << i;
        }
        const auto lines = SplitLines(bytes);
        ASSERT_FALSE(lines.empty());
        // With an "=" the note would be parsed as an entry and upset the count above.
        EXPECT_EQ(lines[0].find('='), std::string_view::npos);
        EXPECT_FALSE(lines[0].empty());
    }
}

TEST(ShippedLanguageFiles, EnglishHoldsTheBuiltInTexts) {
    // A new table that no language file has touched, so the comparison is with the built-in texts.
    const TUiStrings defaults;
    for (const TLanguageEntry &e : ParseLanguageText(shipped("english.lng"))) {
        SCOPED_TRACE(e.key);
        const int index = CaptionKeyIndex(e.key);
        // A key with an index is compared with its menu or action caption, any other with the text
        // table, the same split that shownText makes.
        const std::string builtIn = index >= 0 ? CaptionKeys()[std::size_t(index)].caption : defaults.text(e.key);
        EXPECT_EQ(e.value, builtIn);
    }
}

TEST(ShippedLanguageFiles, RussianIsCyrillicWindows1251) {
    // Saved in UTF-8 by mistake, the letters would decode as pairs of other
    // characters and none of them would be Cyrillic.
    for (const TLanguageEntry &e : ParseLanguageText(shipped("russian.lng"))) {
        SCOPED_TRACE(e.key);
        const QString text = cp1251::decode(e.value);
        bool cyrillic = false;
        // One letter from the Cyrillic block, U+0400 to U+04FF, is enough, as a value may also
        // hold "&", dots or Latin letters.
        for (QChar c : text)
            cyrillic = cyrillic || (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF);
        EXPECT_TRUE(cyrillic) << text.toStdString();
    }
}

// Compares every text before and after the load, so an entry translated by the very same text
// fails. It then collects the items of each menu and looks for letters used twice.
TEST_F(LanguageCommands, RussianChangesEveryTextWithDistinctAccelerators) {
    const auto before = snapshot(*form);
    form->Language.LoadLanguageFile(LangDir + QStringLiteral("russian.lng"));
    const auto after = snapshot(*form);
    for (const auto &[key, text] : before) {
        SCOPED_TRACE(key);
        EXPECT_NE(after.at(key), text);
    }
    EXPECT_EQ(form->Convert1->title(), form->Convert2->title());

    // Within each menu no two items share an accelerator letter.
    std::vector<std::pair<QString, QStringList>> menus;
    QStringList bar;
    for (QAction *a : form->menuBar()->actions())
        bar << a->text();
    menus.push_back({QStringLiteral("menu bar"), bar});
    for (QMenu *menu : {form->File1, form->Edit1, form->Convert1, form->View1, form->Search1, form->Help1,
                        form->PopupMenu, form->Convert2}) {
        QStringList items;
        // Separators have no caption to check, and the shortcut after the tab is cut off so that
        // only the caption is searched.
        for (QAction *a : menu->actions())
            if (!a->isSeparator())
                items << a->text().section(QLatin1Char('\t'), 0, 0);
        menus.push_back({menu->objectName(), items});
    }
    for (const auto &[name, items] : menus) {
        SCOPED_TRACE(name.toStdString());
        // A new set for each menu, since the same letter may serve in two different menus. Letters
        // arrive in lower case, so "&A" and "&a" count as a clash; insert then reports false.
        // Items without an accelerator are passed over.
        std::set<char16_t> seen;
        for (const QString &item : items) {
            const QChar letter = acceleratorOf(item);
            if (!letter.isNull())
                EXPECT_TRUE(seen.insert(letter.unicode()).second) << item.toStdString();
        }
    }
}

} // namespace
