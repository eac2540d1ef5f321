// The document's life through the File commands, with scripted dialogs and
// byte-exact files.

#include "support/FileSizeLimit.h"
#include "support/FormFixture.h"
#include "support/InPlaceFolder.h"
#include "support/TempDir.h"

#include "document/FilePageMenus.h"
#include "document/RecentFiles.h"
#include "recovery/DocumentRecovery.h"
#include "recovery/NoticeBar.h"
#include "codepage/FileCodePage.h"
#include "file/NativeName.h"
#include "platform/StatusBar.h"
#include "settings/SettingsRecord.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QFile>
#include <QFileInfo>
#include <QWindow>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <set>

namespace {

// Drives New, Open, Save, Save As, close, drop and the command line through the real window, and
// checks the bytes on disk, the editor's state and the messages shown. Answers to dialogs and
// message boxes are queued before the command that will ask for them, and what was asked is read
// afterwards from the recorded requests and messages. Tests that look at a later question clear
// the recorded messages first, since the list keeps growing. Files live in a temporary folder that
// belongs to the test, and the derived fixtures replace the window with one started from given
// arguments.
class Documents : public FormFixture {
protected:
    QTemporaryDir work;
    // Ends in a slash, so a file name can be appended directly and the result compares equal to
    // the stored LastDir.
    QString dir() const { return work.path() + QLatin1Char('/'); }

    // The user types into the editor: an edit, not a programmatic reset.
    void type(const std::string &bytes) {
        // Moves the caret to the end first, so the bytes are appended and the expected file is the
        // old content followed by them.
        edit().SetSelStart(edit().GetTextLen());
        edit().SetSelText(bytes);
    }

    // The save dialog answers with this path and filter index.
    void answerSave(const QString &path, int filterIndex) {
        // The answer runs later, when the command opens the dialog, so it holds copies of the path
        // and index. The index counts from 1 in the order of the filter string: text, language,
        // all files.
        dialogs.saveAnswers.push_back([path, filterIndex](TFileDialogState &s) {
            s.fileName = path;
            s.filterIndex = filterIndex;
            return true;
        });
    }
    void cancelSave() {
        // Returning false is the Cancel button; the state is left as the program filled it.
        dialogs.saveAnswers.push_back([](TFileDialogState &) { return false; });
    }
    void answerOpen(const QString &path, int filterIndex) {
        dialogs.openAnswers.push_back([path, filterIndex](TFileDialogState &s) {
            s.fileName = path;
            s.filterIndex = filterIndex;
            return true;
        });
    }

    // The caption as the window system shows it.
    QString shownTitle() {
        // Asking for the window id creates the native window. Before that a form that was not
        // shown has no windowHandle() to read the title from.
        form->winId();
        return form->windowHandle()->title();
    }

    void expectTitle(const QString &name) {
        EXPECT_EQ(app.Title, name + QStringLiteral(" - Quillery"));
        EXPECT_EQ(shownTitle(), name + QStringLiteral(" - Quillery"));
    }
};

TEST_F(Documents, StartAndNewNameUntitledDocumentsInLastDir) {
    // Created with the executable's directory as LastDir.
    EXPECT_EQ(form->Document->CurrentFileName.name(), exePath() + "Text.txt");
    EXPECT_TRUE(form->Document->IsUntitled);
    expectTitle(QStringLiteral("Text.txt"));

    struct Case {
        QStringList files, dirs;
        QString expected;
    };
    // Takes Text.txt and Text01.txt to Text99.txt, so the next free number needs a third digit.
    QStringList all{QStringLiteral("Text.txt")};
    for (int n = 1; n <= 99; ++n)
        all << QStringLiteral("Text%1.txt").arg(n, 2, 10, QLatin1Char('0'));
    // The number starts at 01 and is padded to two digits, but it may grow beyond them. In the
    // last case a folder bears the name: only files count as taken, so Text.txt is still proposed.
    const Case cases[] = {
        {{}, {}, QStringLiteral("Text.txt")},
        {{QStringLiteral("Text.txt")}, {}, QStringLiteral("Text01.txt")},
        {all, {}, QStringLiteral("Text100.txt")},
        {{}, {QStringLiteral("Text.txt")}, QStringLiteral("Text.txt")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        // A folder of its own for each case, so that the files of one case do not take names in
        // the next.
        QTemporaryDir last;
        for (const QString &f : c.files)
            writeBytes(last.path() + '/' + f, "x");
        for (const QString &d : c.dirs)
            ASSERT_TRUE(QDir(last.path()).mkdir(d));
        SetPath(form->Settings.LastDir, last.path() + '/');
        for (int twice = 0; twice < 2; ++twice) { // nothing is written, so the same name twice
            form->FileNew->Execute();
            EXPECT_EQ(form->Document->CurrentFileName.name(), last.path() + '/' + c.expected);
            EXPECT_TRUE(form->Document->IsUntitled);
            expectTitle(c.expected);
        }
        // Asks for a file and not just for existence, because in the last case a folder of that
        // name is there.
        EXPECT_FALSE(QFileInfo(last.path() + '/' + c.expected).isFile()); // nothing written
    }
}

TEST_F(Documents, SaveOnAnUntitledDocumentProposesItsNameAndDirectory) {
    SetPath(form->Settings.LastDir, dir());
    form->FileNew->Execute();
    type("abc");
    answerSave(dir() + "notes", 1);
    form->FileSave->Execute();

    ASSERT_EQ(dialogs.saveRequests.size(), 1u);
    // The proposal is split: the bare name goes in one field and the folder in the other.
    EXPECT_EQ(dialogs.saveRequests[0].fileName, "Text.txt");
    EXPECT_EQ(dialogs.saveRequests[0].initialDir, dir());
    EXPECT_EQ(dialogs.saveRequests[0].filter,
              "Text Files (*.txt)|*.txt|Language Files (*.lng)|*.lng|All Files (*.*)|*.*");
    EXPECT_EQ(readBytes(dir() + "notes.txt"), "abc");
    EXPECT_EQ(form->Document->CurrentFileName.name(), dir() + "notes.txt");
    EXPECT_FALSE(form->Document->IsUntitled);
    EXPECT_FALSE(edit().Modified());
    // Save is disabled once the document has a file and no changes. An untitled document keeps it
    // enabled even when unmodified, as the test of a missing file shows.
    EXPECT_FALSE(form->FileSave->Enabled());
    expectTitle(QStringLiteral("notes.txt"));

    // Saved again in place, without a dialog.
    type("d");
    form->FileSave->Execute();
    EXPECT_EQ(readBytes(dir() + "notes.txt"), "abcd");
    // Still one request in the list, so the second save went to the known name without asking.
    EXPECT_EQ(dialogs.saveRequests.size(), 1u);
}

TEST_F(Documents, SaveAsAppliesTheExtensionRuleOfTheChosenFilter) {
    struct Case {
        const char *chosen;
        int filterIndex;
        const char *written;
    };
    // The filter's extension is added only where the last part of the path has no dot. "notes."
    // has one and stays as it is, the dot in "a.b" belongs to the folder and does not count, and
    // the filter for all files adds nothing.
    const Case cases[] = {
        {"notes", 1, "notes.txt"},   {"notes", 2, "notes.lng"},       {"notes", 3, "notes"},
        {"notes.md", 1, "notes.md"}, {"notes.", 1, "notes."},         {"a.b/notes", 1, "a.b/notes.txt"},
        {"a.b/notes", 2, "a.b/notes.lng"},
    };
    ASSERT_TRUE(QDir(work.path()).mkdir("a.b"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen + std::to_string(c.filterIndex));
        // The text is the name the file should get, so a file written under a wrong name would be
        // missing or hold the wrong content.
        edit().SetText(c.written);
        answerSave(dir() + c.chosen, c.filterIndex);
        EXPECT_TRUE(form->Document->SaveDocumentAs());
        EXPECT_EQ(readBytes(dir() + c.written), c.written);
        EXPECT_EQ(form->Document->CurrentFileName.name(), dir() + c.written);
        EXPECT_EQ(form->Settings.SaveFilterIndex, c.filterIndex);
        // LastDir follows the file that was written, so after the last two cases it is the
        // subfolder a.b.
        EXPECT_EQ(GetPath(form->Settings.LastDir), QFileInfo(dir() + c.written).path() + '/');
    }
}

TEST_F(Documents, SaveAsAsksBeforeItReplacesAnExistingFile) {
    const std::string oldText = "a much longer old content that must not vanish unasked";
    // The question is about the name the extension rule made: "old" under
    // the text filter is old.txt.
    int round = 0;
    for (const QString base : {QStringLiteral("old"), QStringLiteral("other")}) {
        for (const int answer : {mb::IdNo, mb::IdYes}) {
            // A name of its own each round: the last one saved is the document's.
            const QString file = base + QString::number(++round);
            // For "old" the dialog returns the full name, for "other" the name without its
            // extension. Round 3 thus chooses "other3", while the file in danger, and the one the
            // question must name, is other3.txt.
            const QString chosen = base == QStringLiteral("old") ? file + ".txt" : file;
            writeBytes(dir() + file + ".txt", oldText);
            dialogs.messages.clear();
            type("new");
            answerSave(dir() + chosen, 1);
            dialogs.messageAnswers.push_back(answer);
            EXPECT_EQ(form->Document->SaveDocumentAs(), answer == mb::IdYes);
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_TRUE(dialogs.messages[0].text.contains(dir() + file + ".txt")) << dialogs.messages[0].text.toStdString();
            // The mask leaves only the set of buttons, so the icon and the default button do not
            // disturb the comparison.
            EXPECT_EQ(dialogs.messages[0].flags & 0xF, unsigned(mb::YesNo));
            EXPECT_TRUE(dialogs.messages[0].flags & mb::DefaultNo); // Enter does not replace it
            // The text grows with each round, so the file is compared with the editor and not with
            // a fixed string.
            EXPECT_EQ(readBytes(dir() + file + ".txt"), answer == mb::IdYes ? edit().Text() : oldText);
            EXPECT_EQ(edit().Modified(), answer != mb::IdYes);
            edit().SetModified(false);
        }
    }
    // A new name asks nothing.
    type("n");
    answerSave(dir() + "fresh.txt", 1);
    dialogs.messages.clear();
    EXPECT_TRUE(form->Document->SaveDocumentAs());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Documents, AFileThatWasNotReadIsNeverSavedOverUnasked) {
    // Refused for its size (sparse: no disk used): the untitled document
    // that bears its name must not replace it by Save and Enter.
    const QString huge = dir() + "huge.txt";
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(qint64(TRichEdit::MaxTextLimit) + 1));
    }
    // Answers the error box of the refused open. It has to be queued first, as the box appears
    // inside OpenDocument.
    dialogs.messageAnswers.push_back(mb::IdOk);
    EXPECT_FALSE(form->Document->OpenDocument(huge));
    type("tiny");
    dialogs.messages.clear();
    // The dialog proposes the name; Enter takes it.
    dialogs.saveAnswers.push_back([](TFileDialogState &s) {
        // Joins the proposed folder and name without changing them, as a user does who just
        // presses Enter.
        s.fileName = s.initialDir + s.fileName;
        return true;
    });
    dialogs.messageAnswers.push_back(mb::IdNo);
    form->FileSave->Execute();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(huge));
    // The size is enough to show the file was left alone: a save would have cut it to the four
    // bytes of "tiny".
    EXPECT_EQ(QFileInfo(huge).size(), qint64(TRichEdit::MaxTextLimit) + 1);
    EXPECT_TRUE(edit().Modified());
    // Nor by a save straight to that name.
    dialogs.messages.clear();
    dialogs.messageAnswers.push_back(mb::IdNo);
    EXPECT_FALSE(form->Document->SaveDocument(huge));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(QFileInfo(huge).size(), qint64(TRichEdit::MaxTextLimit) + 1);
}

TEST_F(Documents, AnEditedFileIsSavedInItsOwnLineBreakStyle) {
    // One sample for each line break style, and an empty file with none. The high bytes include
    // 0x98, which Windows-1251 assigns to no character, and it must still come back as it was.
    const std::string originals[] = {
        "one\r\ntwo\r\n\xC0\xE1\xE2\r\n",
        "one\ntwo\n\xA0\x98\xFF",
        "one\rtwo\r",
        "",
    };
    for (const std::string &original : originals) {
        SCOPED_TRACE(original);
        writeBytes(dir() + "doc.txt", original);
        ASSERT_TRUE(form->Document->OpenDocument(dir() + "doc.txt"));
        EXPECT_FALSE(form->FileSave->Enabled());
        // One character at the end is the only edit, so the saved file must be the original with
        // that byte added, and any normalised line break would show.
        type("!");
        form->FileSave->Execute();
        EXPECT_EQ(readBytes(dir() + "doc.txt"), original + "!");
    }
    // A new document takes CR LF again, whatever was open before.
    form->FileNew->Execute();
    type("a");
    edit().SetSelText("\r\nb");
    answerSave(dir() + "new.txt", 1);
    form->FileSave->Execute();
    EXPECT_EQ(readBytes(dir() + "new.txt"), "a\r\nb");
}

TEST_F(Documents, TheSaveQuestionNamesTheDocumentAndItsAnswersDecide) {
    writeBytes(dir() + "doc.txt", "text");
    struct Case {
        int answer;
        bool proceeds;
        const char *onDisk;
    };
    const Case cases[] = {
        {mb::IdNo, true, "text"},
        {mb::IdYes, true, "text+"},
        {mb::IdCancel, false, "text"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        // Writes the file again for each case, because the Yes case before has changed it.
        writeBytes(dir() + "doc.txt", "text");
        ASSERT_TRUE(form->Document->OpenDocument(dir() + "doc.txt"));
        type("+");
        dialogs.messages.clear();
        dialogs.messageAnswers.push_back(c.answer);
        form->FileNew->Execute();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, "Do you want to save " + dir() + "doc.txt?");
        EXPECT_EQ(dialogs.messages[0].caption, "Warning!");
        EXPECT_EQ(dialogs.messages[0].flags, unsigned(mb::YesNoCancel | mb::IconQuestion));
        EXPECT_EQ(readBytes(dir() + "doc.txt"), c.onDisk);
        if (c.proceeds) {
            EXPECT_TRUE(form->Document->IsUntitled);
            EXPECT_EQ(edit().Text(), "");
            EXPECT_FALSE(edit().Modified());
            // A new document starts without history, so Undo cannot bring the text of the previous
            // one back into it.
            EXPECT_FALSE(edit().CanUndo());
        } else {
            EXPECT_EQ(form->Document->CurrentFileName.name(), dir() + "doc.txt");
            EXPECT_EQ(edit().Text(), "text+");
            EXPECT_TRUE(edit().Modified());
        }
    }
    // An unmodified document goes without a question.
    edit().SetModified(false);
    dialogs.messages.clear();
    form->FileNew->Execute();
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Documents, YesThenACancelledSaveAsAbandonsNewOpenAndClose) {
    writeBytes(dir() + "other.txt", "other");
    // New, Open and close each pass through the same save question, so one round of answers serves
    // all three.
    const std::function<void()> operations[] = {
        [this] { form->FileNew->Execute(); },
        [this] {
            answerOpen(dir() + "other.txt", 1);
            form->FileOpen->Execute();
        },
        [this] { EXPECT_FALSE(form->close()); },
    };
    form->show();
    const QString name = form->Document->CurrentFileName.name();
    type("keep me");
    int index = 0;
    for (const auto &operation : operations) {
        SCOPED_TRACE(index++);
        // Two answers are used up in turn: Yes to the question, which leads an untitled document
        // to the save dialog, and then Cancel there. That must count as Cancel for the whole
        // operation.
        dialogs.messageAnswers.push_back(mb::IdYes);
        cancelSave();
        operation();
        EXPECT_EQ(edit().Text(), "keep me");
        EXPECT_TRUE(edit().Modified());
        EXPECT_TRUE(form->Document->IsUntitled);
        EXPECT_EQ(form->Document->CurrentFileName.name(), name);
        EXPECT_TRUE(form->isVisible());
        // The undo history has to survive as well; emptying the editor and filling it again would
        // lose it.
        EXPECT_TRUE(edit().CanUndo());
    }
    EXPECT_FALSE(QFile::exists(exePath() + "Quillery.qly")); // the close did not happen
}

TEST_F(Documents, AFailedSaveFromTheQuestionAbandonsTheClose) {
    // A folder in the file's place makes the write fail with EISDIR whatever rights the test runs
    // with.
    ASSERT_TRUE(QDir(work.path()).mkdir("taken.txt"));
    form->show();
    type("keep me");
    dialogs.messageAnswers.push_back(mb::IdYes);
    answerSave(dir() + "taken.txt", 1); // a directory: cannot be written
    dialogs.messageAnswers.push_back(mb::IdOk);
    EXPECT_FALSE(form->close());
    // The save question comes first and the error second; the text of the error is therefore
    // looked up at index 1.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].text, "Can not save file " + dir() + "taken.txt.\n" + qt_error_string(EISDIR));
    EXPECT_EQ(dialogs.messages[1].caption, "Error!");
    EXPECT_EQ(dialogs.messages[1].flags, unsigned(mb::Ok | mb::IconError));
    EXPECT_EQ(edit().Text(), "keep me");
    EXPECT_TRUE(edit().Modified());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(Documents, CancellingTheQuestionDuringOpenStillRemembersTheDialogsChoice) {
    QTemporaryDir other;
    writeBytes(other.path() + "/b.txt", "b");
    type("unsaved");
    answerOpen(other.path() + "/b.txt", 3);
    dialogs.messageAnswers.push_back(mb::IdCancel);
    form->FileOpen->Execute();
    // The open dialog comes before the save question. Its folder and filter are stored at once,
    // which is why they are kept although the question is then cancelled.
    ASSERT_EQ(dialogs.openRequests.size(), 1u);
    EXPECT_EQ(dialogs.openRequests[0].initialDir, exePath());
    EXPECT_EQ(GetPath(form->Settings.LastDir), other.path() + '/');
    EXPECT_EQ(form->Settings.OpenFilterIndex, 3);
    EXPECT_EQ(edit().Text(), "unsaved");
    EXPECT_TRUE(form->Document->IsUntitled);

    // The next Open starts there.
    answerOpen(other.path() + "/b.txt", 1);
    // The typed text is still unsaved, so this second Open asks again; No lets it go on and load
    // the file.
    dialogs.messageAnswers.push_back(mb::IdNo);
    form->FileOpen->Execute();
    EXPECT_EQ(dialogs.openRequests[1].initialDir, other.path() + '/');
    // It shows the name it held after its last use, and no path of it:
    // given one, the dialog would start in that file's folder instead.
    EXPECT_TRUE(dialogs.openRequests[0].fileName.isEmpty());
    EXPECT_EQ(dialogs.openRequests[1].fileName, QStringLiteral("b.txt"));
    EXPECT_EQ(edit().Text(), "b");
    EXPECT_EQ(form->Settings.OpenFilterIndex, 1);
}

TEST_F(Documents, OpeningAMissingFileLeavesAnEmptyUntitledDocumentOfThatName) {
    const QString missing = dir() + "missing.txt";
    type("x");
    edit().SetModified(false);
    dialogs.messageAnswers.push_back(mb::IdOk);
    answerOpen(missing, 2);
    form->FileOpen->Execute();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Can not open file " + missing + ".\n" + qt_error_string(ENOENT));
    EXPECT_EQ(dialogs.messages[0].caption, "Error!");
    EXPECT_EQ(dialogs.messages[0].flags, unsigned(mb::Ok | mb::IconError));
    // The failed open still replaces the document: the name asked for is kept, but as that of an
    // untitled document, so that Save goes to the dialog and cannot write there directly.
    EXPECT_EQ(form->Document->CurrentFileName.name(), missing);
    EXPECT_TRUE(form->Document->IsUntitled);
    EXPECT_EQ(edit().Text(), "");
    EXPECT_FALSE(edit().Modified());
    EXPECT_TRUE(form->FileSave->Enabled());
    EXPECT_EQ(GetPath(form->Settings.LastDir), dir()); // a failed load is remembered too
    EXPECT_EQ(form->Settings.OpenFilterIndex, 2);
    expectTitle(QStringLiteral("missing.txt"));

    cancelSave();
    form->FileSave->Execute();
    ASSERT_EQ(dialogs.saveRequests.size(), 1u);
    EXPECT_EQ(dialogs.saveRequests[0].fileName, "missing.txt");
    EXPECT_EQ(dialogs.saveRequests[0].initialDir, dir());
}

TEST_F(Documents, AFileLargerThanTheEditorTakesIsRefusedWithTheOpenMessage) {
    const QString huge = dir() + "huge.txt";
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(qint64(TRichEdit::MaxTextLimit) + 1)); // sparse: no disk used
    }
    dialogs.messageAnswers.push_back(mb::IdOk);
    EXPECT_FALSE(form->Document->OpenDocument(huge));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The reason given is EFBIG, the system's own text for a file that is too large, although it
    // is the editor's limit that was exceeded.
    EXPECT_EQ(dialogs.messages[0].text, "Can not open file " + huge + ".\n" + qt_error_string(EFBIG));
    EXPECT_EQ(edit().GetTextLen(), 0);
    EXPECT_TRUE(form->Document->IsUntitled);
}

// The strings are changed after the window was built. A message that had kept its text from
// construction would still come out in English.
TEST_F(Documents, MessagesTakeTheirTextsWhenTheyAreBuilt) {
    form->UiStrings.set("can't open", "\xCD\xE5 \xEE\xF2\xEA\xF0\xFB\xF2"); // "Не открыт"
    form->UiStrings.set("error", "\xCE\xF8\xE8\xE1\xEA\xE0");             // "Ошибка"
    dialogs.messageAnswers.push_back(mb::IdOk);
    form->Document->OpenDocument(dir() + "missing.txt");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral(u"Не открыт ") + dir() + "missing.txt.\n" + qt_error_string(ENOENT));
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral(u"Ошибка"));
}

TEST_F(Documents, AFailedSaveLeavesTheOldFileWholeAndTheDocumentAsItWas) {
    const std::string precious = "precious old content";
    writeBytes(dir() + "doc.txt", precious);
    ASSERT_TRUE(form->Document->OpenDocument(dir() + "doc.txt"));
    // Far more than the 64 bytes the limit below allows, so the write starts and then fails part
    // of the way.
    type(std::string(4096, 'n'));
    dialogs.messageAnswers.push_back(mb::IdOk);
    {
        // The inner block confines the limit to the save.
        FileSizeLimit full(64);
        form->FileSave->Execute();
    }
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The reason is the system's, on a line of its own.
    EXPECT_EQ(dialogs.messages[0].text, "Can not save file " + dir() + "doc.txt.\n" + qt_error_string(EFBIG));
    EXPECT_EQ(readBytes(dir() + "doc.txt"), precious);
    EXPECT_TRUE(edit().Modified());
    EXPECT_FALSE(form->Document->IsUntitled);
    EXPECT_EQ(form->Document->CurrentFileName.name(), dir() + "doc.txt");
    EXPECT_EQ(QDir(work.path()).entryList(QDir::Files), QStringList{"doc.txt"}); // no leftovers
}

TEST_F(Documents, AFailedSaveAsHasAlreadyStoredTheDirectoryAndFilter) {
    type("text");
    const QString before = form->Document->CurrentFileName.name();
    // The folder "absent" does not exist, so the write fails with ENOENT, after filter 2 has
    // already made the name notes.lng.
    answerSave(dir() + "absent/notes", 2);
    dialogs.messageAnswers.push_back(mb::IdOk);
    EXPECT_FALSE(form->Document->SaveDocumentAs());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Can not save file " + dir() + "absent/notes.lng.\n" + qt_error_string(ENOENT));
    // Folder and filter are stored when the dialog is accepted, before the write, so LastDir names
    // a folder that is not there. The document's own name changes only after a successful save.
    EXPECT_EQ(GetPath(form->Settings.LastDir), dir() + "absent/");
    EXPECT_EQ(form->Settings.SaveFilterIndex, 2);
    EXPECT_EQ(form->Document->CurrentFileName.name(), before);
    EXPECT_TRUE(form->Document->IsUntitled);
    EXPECT_TRUE(edit().Modified());
}

TEST_F(Documents, ASavedFileKeepsItsPermissions) {
    writeBytes(dir() + "doc.txt", "old");
    // On reading, Qt also reports the permissions of the current user as separate flags. The mask
    // drops those and keeps the nine bits of owner, group and others that setPermissions was
    // given.
    const QFileDevice::Permissions modeBits =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
        QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther |
        QFileDevice::ExeOther;
    // Mode 0640, which differs from the 0644 a new file gets under the common umask, so a save
    // that made a new file without copying the mode would be noticed.
    const QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(dir() + "doc.txt", mode));
    ASSERT_TRUE(form->Document->OpenDocument(dir() + "doc.txt"));
    type("!");
    form->FileSave->Execute();
    EXPECT_EQ(readBytes(dir() + "doc.txt"), "old!");
    EXPECT_EQ(QFile::permissions(dir() + "doc.txt") & modeBits, mode);
}

TEST_F(Documents, ASaveKilledInTheMiddleIsOfferedBackAtTheNextOpen) {
    const std::string old(300000, 'o');
    // Each answer needs a folder with a cut save of its own, since Yes and No both use up the
    // copy.
    for (const int answer : {mb::IdYes, mb::IdNo, mb::IdCancel}) {
        InPlaceFolder folder;
        const QString doc = folder.path(QStringLiteral("doc.txt"));
        folder.put(QStringLiteral("doc.txt"), old);
        folder.lock();
        ASSERT_TRUE(folder.killSaveMidway(QStringLiteral("doc.txt"), std::string(3 << 20, 'n'), 1 << 20));
        const std::string cut = readBytes(doc);
        // Makes sure the killed save had really begun to change the file; otherwise the three
        // answers could not be told apart.
        ASSERT_NE(cut, old);
        folder.adoptBackups(); // the window below runs as this process's user

        dialogs.messages.clear();
        dialogs.messageAnswers.push_back(answer);
        ASSERT_TRUE(form->Document->OpenDocument(doc));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        const QString text = dialogs.messages[0].text;
        EXPECT_TRUE(text.contains(doc)) << text.toStdString();
        EXPECT_TRUE(text.contains(form->UiStrings.str("put copy back"))) << text.toStdString();
        EXPECT_EQ(dialogs.messages[0].caption, "Warning!");
        EXPECT_EQ(dialogs.messages[0].flags, unsigned(mb::YesNoCancel | mb::IconQuestion));
        // Yes puts the copy back and opens it; No opens the file as it is and
        // deletes the copy; Cancel (Escape, closing the question) opens the
        // file as it is and keeps the copy, to ask again next time.
        const std::string expected = answer == mb::IdYes ? old : cut;
        EXPECT_EQ(readBytes(doc), expected);
        EXPECT_EQ(edit().Text(), expected);
        // The copy is checked in two ways, through the program's own search for one and through
        // the folder's listing, and only Cancel may leave it there.
        EXPECT_EQ(bool(PendingBackup(doc)), answer == mb::IdCancel);
        EXPECT_EQ(folder.backups().isEmpty(), answer != mb::IdCancel);
        EXPECT_FALSE(edit().Modified());
        if (answer == mb::IdCancel) {
            dialogs.messages.clear();
            // Yes on the second asking shows that the copy kept by Cancel is still complete and
            // can be put back.
            dialogs.messageAnswers.push_back(mb::IdYes);
            ASSERT_TRUE(form->Document->OpenDocument(doc));
            ASSERT_EQ(dialogs.messages.size(), 1u); // asked again
            EXPECT_EQ(edit().Text(), old);
            EXPECT_TRUE(folder.backups().isEmpty());
        }
    }
}

TEST_F(Documents, AfterACutSaveIsLeftUndecidedASaveAsksBeforeTheCopyGoes) {
    const std::string old(300000, 'o');
    InPlaceFolder folder;
    const QString doc = folder.path(QStringLiteral("doc.txt"));
    folder.put(QStringLiteral("doc.txt"), old);
    folder.lock();
    ASSERT_TRUE(folder.killSaveMidway(QStringLiteral("doc.txt"), std::string(3 << 20, 'n'), 1 << 20));
    const std::string cut = readBytes(doc);
    folder.adoptBackups();

    dialogs.messageAnswers.push_back(mb::IdCancel); // Escape
    // Cancel declines the decision about the copy and not the opening, so the call still succeeds
    // and the cut file is in the editor.
    ASSERT_TRUE(form->Document->OpenDocument(doc));
    // The window says what it holds.
    EXPECT_TRUE(form->Document->Recovery->Bar->isVisibleTo(form.get()));
    EXPECT_TRUE(form->Document->Recovery->Bar->Label->text().contains(doc)) << form->Document->Recovery->Bar->Label->text().toStdString();
    type("tiny");
    // Save asks again; No keeps both the file and the copy.
    dialogs.messages.clear();
    dialogs.messageAnswers.push_back(mb::IdNo);
    // The save must stop here: going on would overwrite the cut file and remove the copy, which is
    // the only place the old content still exists.
    EXPECT_FALSE(form->Document->SaveCurrent());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(doc));
    EXPECT_TRUE(dialogs.messages[0].flags & mb::DefaultNo);
    // The file still holds the cut content and not the typed text, so nothing was written before
    // the question was answered.
    EXPECT_EQ(readBytes(doc), cut);
    EXPECT_EQ(folder.backups().size(), 1);
    EXPECT_TRUE(edit().Modified());
    // Yes lets the copy go with the save.
    dialogs.messages.clear();
    dialogs.messageAnswers.push_back(mb::IdYes);
    EXPECT_TRUE(form->Document->SaveCurrent());
    EXPECT_EQ(readBytes(doc), edit().Text());
    EXPECT_TRUE(folder.backups().isEmpty());
}

TEST_F(Documents, ACutSaveIsAskedAboutThroughAnyOfTheFilesNames) {
    const std::string old(300000, 'o');
    InPlaceFolder folder;
    const QString doc = folder.path(QStringLiteral("doc.txt"));
    const QString other = folder.path(QStringLiteral("other.txt"));
    folder.put(QStringLiteral("doc.txt"), old);
    // A hard link gives one file two names of equal standing. It is made before the save is cut,
    // so both names lead to the damaged file.
    ASSERT_EQ(::link(QFile::encodeName(doc).constData(), QFile::encodeName(other).constData()), 0);
    folder.lock();
    ASSERT_TRUE(folder.killSaveMidway(QStringLiteral("doc.txt"), std::string(3 << 20, 'n'), 1 << 20));
    folder.adoptBackups();

    dialogs.messageAnswers.push_back(mb::IdYes);
    ASSERT_TRUE(form->Document->OpenDocument(other));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(other)) << dialogs.messages[0].text.toStdString();
    EXPECT_EQ(edit().Text(), old);
    // Read through the first name, although the repair was asked for through the other. The
    // content must have gone into the shared file; a new file under one name would have separated
    // the two.
    EXPECT_EQ(readBytes(doc), old);
    EXPECT_TRUE(folder.backups().isEmpty());
}

// Another program writes the file and puts its old modification time back:
// the same size, the same time, other bytes. Save still asks.
TEST_F(Documents, ASameSizeChangeWithItsTimePutBackIsAskedAbout) {
    const QString doc = dir() + "doc.txt";
    writeBytes(doc, "original text");
    ASSERT_TRUE(form->Document->OpenDocument(doc));
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(doc).constData(), &before), 0);
    // Both texts are 13 bytes long, so the size gives nothing away.
    writeBytes(doc, "theirs   text");
    // Takes the times with their nanoseconds; whole seconds would leave a difference that gives
    // the change away.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    // Only the access and modification times can be set this way. The system moves the inode's
    // change time forward on its own, both for the write and for this call.
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(doc).constData(), times, 0), 0);
    type(" mine");
    dialogs.messageAnswers.push_back(mb::IdNo);
    EXPECT_FALSE(form->Document->SaveCurrent());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains("changed by another program")) << dialogs.messages[0].text.toStdString();
    EXPECT_EQ(readBytes(doc), "theirs   text");
}

// A link put in the document's place (to a file only its owner may read)
// is another file: Save says so and writes nothing through it.
TEST_F(Documents, ALinkSwappedInForTheFileIsNeverWrittenThrough) {
    const QString doc = dir() + "doc.txt", secret = dir() + "secret";
    writeBytes(doc, "mine");
    writeBytes(secret, "private");
    ::chmod(QFile::encodeName(secret).constData(), 0600);
    // The document is opened while the name is still a plain file. The swap comes afterwards,
    // which sets this case apart from the one at the end, where the name was a link from the
    // start.
    ASSERT_TRUE(form->Document->OpenDocument(doc));
    ASSERT_TRUE(QFile::remove(doc));
    ASSERT_TRUE(QFile::link(secret, doc));
    type(" edited");
    // The box offers only Ok, not a choice to write anyway; the way on is Save As, which the text
    // names.
    dialogs.messageAnswers.push_back(mb::IdOk);
    EXPECT_FALSE(form->Document->SaveCurrent());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(doc)) << dialogs.messages[0].text.toStdString();
    EXPECT_TRUE(dialogs.messages[0].text.contains("Save As")) << dialogs.messages[0].text.toStdString();
    EXPECT_EQ(dialogs.messages[0].flags & 0xF, unsigned(mb::Ok));
    EXPECT_EQ(readBytes(secret), "private");
    // The link is still in place, so the save neither wrote to its target nor replaced the link
    // with a file.
    EXPECT_TRUE(QFileInfo(doc).isSymLink());
    EXPECT_TRUE(edit().Modified());
    // A document opened through a link keeps saving through it.
    const QString link = dir() + "link.txt";
    writeBytes(dir() + "target.txt", "t");
    ASSERT_TRUE(QFile::link(dir() + "target.txt", link));
    edit().SetModified(false);
    ASSERT_TRUE(form->Document->OpenDocument(link));
    type("2");
    dialogs.messages.clear();
    EXPECT_TRUE(form->Document->SaveCurrent());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(readBytes(dir() + "target.txt"), "t2");
}

TEST_F(Documents, TheQuestionAfterACutSaveSpeaksTheLanguageFile) {
    InPlaceFolder folder;
    const QString doc = folder.path(QStringLiteral("doc.txt"));
    folder.put(QStringLiteral("doc.txt"), std::string(300000, 'o'));
    folder.lock();
    ASSERT_TRUE(folder.killSaveMidway(QStringLiteral("doc.txt"), std::string(3 << 20, 'n'), 1 << 20));
    folder.adoptBackups();
    form->Language.LoadLanguageFile(QStringLiteral(QUILLERY_LANG_DIR "/russian.lng"));
    dialogs.messages.clear();
    dialogs.messageAnswers.push_back(mb::IdCancel);
    ASSERT_TRUE(form->Document->OpenDocument(doc));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const QString text = dialogs.messages[0].text;
    for (const char *key : {"save cut short", "copy kept", "put copy back"}) {
        EXPECT_TRUE(text.contains(form->UiStrings.str(key))) << key;
        // Without this check the one above would also pass with the English texts, as it compares
        // the message only with whatever strings are loaded.
        EXPECT_TRUE(form->UiStrings.str(key).contains(QChar(0x0435))) << key; // a Cyrillic letter
    }
}

TEST_F(Documents, AFileNameIsShownInTheCaptionAsItIs) {
    // Qt takes "[*]" in a window title as the place for its mark of a modified document and
    // removes it, and the tag and the entity would change if the name were handled as rich text.
    writeBytes(dir() + "a[*]b <b>x&amp;.txt", "");
    ASSERT_TRUE(form->Document->OpenDocument(dir() + "a[*]b <b>x&amp;.txt"));
    expectTitle(QStringLiteral("a[*]b <b>x&amp;.txt"));
}

TEST_F(Documents, EscWithAModifiedDocumentAsksAndCancelKeepsEverything) {
    showAndFocus();
    press(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    ASSERT_TRUE(edit().Modified());
    dialogs.messageAnswers.push_back(mb::IdCancel);
    press(Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    // Lets anything the key has queued run, so that a late close or a second question would be
    // seen by the checks below.
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, "Warning!");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(edit().Text(), "a");
    EXPECT_TRUE(edit().Modified());
    // The settings file is written when the window closes, so its absence shows that the close was
    // really abandoned and not only hidden.
    EXPECT_FALSE(QFile::exists(exePath() + "Quillery.qly"));

    // No: the window closes and the settings are written.
    dialogs.messageAnswers.push_back(mb::IdNo);
    press(Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(QFile::exists(exePath() + "Quillery.qly"));
}

TEST_F(Documents, EscAnsweredCancelAsksOnceWhenTheBoxTookTheFocus) {
    showAndFocus();
    press(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // A real box leaves the main window without a focus widget for a while
    // after it closes; the Esc must not act again on its way to the window.
    dialogs.whileMessageShown = [] { QApplication::focusWidget()->clearFocus(); };
    dialogs.messageAnswers.push_back(mb::IdCancel);
    press(Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    QCoreApplication::processEvents();
    // The count is what matters here: if the key were handled again on its way up to the window, a
    // second question would follow.
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(edit().Modified());
}

// The command line as the process gets it, through the first show.
class CommandLineDocuments : public Documents {};

TEST_F(CommandLineDocuments, TheDocumentNamedOnTheCommandLineOpensAtTheFirstShow) {
    writeBytes(dir() + "my notes.txt", "with blanks");
    writeBytes(dir() + "a.txt", "a");
    struct Case {
        QStringList arguments;
        QString opened;     // expected CurrentFileName
        std::string text;   // expected text
        bool fails;
    };
    // In the third case the two arguments are joined with a blank into one name. No file is called
    // that, so the open fails even though a.txt exists on its own.
    const Case cases[] = {
        {{"/usr/bin/quillery", dir() + "my notes.txt"}, dir() + "my notes.txt", "with blanks", false},
        {{"/usr/bin/quillery"}, exePath() + "Text.txt", "", false},
        {{"/usr/bin/quillery", dir() + "a.txt", dir() + "b.txt"}, dir() + "a.txt " + dir() + "b.txt", "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // The fixture has already built a window without arguments. It is taken down so that
        // create() can start one with the arguments of this case; the files in the work folder
        // stay.
        TearDown();
        dialogs.messages.clear();
        create(c.arguments);
        EXPECT_EQ(edit().Text(), ""); // nothing before the first show
        if (c.fails)
            dialogs.messageAnswers.push_back(mb::IdOk);
        form->show();
        EXPECT_EQ(form->Document->CurrentFileName.name(), c.opened);
        EXPECT_EQ(edit().Text(), c.text);
        EXPECT_FALSE(edit().Modified());
        EXPECT_EQ(dialogs.messages.size(), c.fails ? 1u : 0u);
        // The document is untitled when the open failed, and also when the program's path was the
        // only argument.
        EXPECT_EQ(form->Document->IsUntitled, c.fails || c.arguments.size() == 1);
        // Later shows do nothing.
        form->hide();
        form->show();
        EXPECT_EQ(edit().Text(), c.text);
    }
}

TEST_F(CommandLineDocuments, ARelativePathStaysRelativeAndTheTitleShowsItsName) {
    const QString before = QDir::currentPath();
    // The relative name is resolved against the current folder, both at the open and at the later
    // save, so the folder must stay set until the save is done.
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    writeBytes(dir() + "rel.txt", "relative");
    TearDown();
    create({QStringLiteral("quillery"), QStringLiteral("rel.txt")});
    form->show();
    EXPECT_EQ(form->Document->CurrentFileName.name(), "rel.txt");
    EXPECT_EQ(edit().Text(), "relative");
    expectTitle(QStringLiteral("rel.txt"));
    type("!");
    form->FileSave->Execute();
    EXPECT_EQ(readBytes(dir() + "rel.txt"), "relative!");
    EXPECT_EQ(form->Document->CurrentFileName.name(), "rel.txt");
    // The current folder belongs to the whole process and would otherwise carry over into the
    // tests that follow.
    QDir::setCurrent(before);
}

} // namespace

namespace {

// Saves the tests of program options from repeating the restart: each start() replaces the window,
// so one test can go through several command lines in turn.
class ProgramOptionDocuments : public Documents {
protected:
    // Starts a window with these arguments after the program's path and
    // shows it, which opens the document they name.
    void start(const QStringList &arguments) {
        TearDown();
        create(QStringList{QStringLiteral("/usr/bin/quillery")} + arguments);
        form->show();
    }
};

TEST_F(ProgramOptionDocuments, ThePlaceGivenPutsTheCaretThereClampedAsGoToDoes) {
    const QString path = dir() + "lines.txt";
    writeBytes(path, "one\r\ntwo\r\nthree");
    struct Case {
        QStringList place;
        int caret;
    };
    const Case cases[] = {
        {{"+2:3"}, 5 + 2},
        {{"+3"}, 10},
        {{"--line", "2", "--column", "99"}, 5 + 3}, // the end of line 2, never into line 3
        {{"+99:1"}, 15},                          // past the last line: the end of the text
        {{}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.place.join(' ').toStdString());
        start(c.place + QStringList{path});
        EXPECT_EQ(form->Document->CurrentFileName.name(), path);
        EXPECT_EQ(edit().SelStart(), c.caret);
        EXPECT_EQ(edit().SelLength(), 0);
    }
}

// After "--" a name that looks like an option is a file; a blank at either
// end of a name belongs to it.
TEST_F(ProgramOptionDocuments, TheEncodingGivenReadsTheFileInItWhereItIsLossless) {
    // "мир" in KOI8-R; as Windows-1251 it reads "мир" only through KOI8-R.
    const QString path = dir() + "koi.txt";
    writeBytes(path, "\xCD\xC9\xD2");
    start({QStringLiteral("--encoding"), QStringLiteral("KOI8-R"), path});
    // The same word in Windows-1251, as the editor holds it: the bytes were converted on reading,
    // and as the checks below show, this does not count as an edit.
    EXPECT_EQ(edit().Text(), "\xEC\xE8\xF0");
    EXPECT_EQ(form->Document->FilePage, FindFileCodePage("koi8-r"));
    EXPECT_FALSE(edit().Modified());

    // Those bytes are no UTF-8: read as Windows-1251, and the bar says why.
    start({QStringLiteral("--encoding=utf-8"), path});
    EXPECT_EQ(edit().Text(), "\xCD\xC9\xD2");
    EXPECT_EQ(form->Document->FilePage, &Windows1251Page());
    EXPECT_EQ(form->Document->OpenedPage.how, TOpenedPage::How::NotLossless);
}

TEST_F(ProgramOptionDocuments, NamesAreTakenAsGiven) {
    const QString before = QDir::currentPath();
    // The names have to be given without a folder. With a full path in front, none of them would
    // begin with a dash, a plus or a blank any more.
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    writeBytes(dir() + "--help", "dashes");
    writeBytes(dir() + "+5", "plus");
    writeBytes(dir() + " lead.txt", "blank first");
    // A second file under the trimmed name: if the blank were dropped, the open would succeed with
    // the wrong text, and the comparison would show it.
    writeBytes(dir() + "lead.txt", "another file");
    const std::pair<QStringList, std::string> cases[] = {
        {{"--", "--help"}, "dashes"},
        {{"--", "+5"}, "plus"},
        {{" lead.txt"}, "blank first"},
    };
    for (const auto &[arguments, text] : cases) {
        SCOPED_TRACE(arguments.join('|').toStdString());
        start(arguments);
        EXPECT_EQ(edit().Text(), text);
        EXPECT_EQ(form->Document->CurrentFileName.name(), arguments.back());
    }
    QDir::setCurrent(before);
}

// A name written under a one-byte system is no UTF-8; it opens, and saving
// writes that file again rather than a new one beside it.
TEST_F(ProgramOptionDocuments, ANameThatIsNoUtf8OpensAndSavesUnderItsOwnBytes) {
    const QByteArray folder = NativeName(dir());
    const QByteArray name = "caf\xe9 \xcd\xc9\xd2.txt"; // Latin-1 and KOI8-R bytes
    // Writes through stdio with the raw bytes of the path, so the file is set up without the name
    // conversion that is being tested.
    const auto write = [](const QByteArray &path, std::string_view bytes) {
        std::FILE *f = std::fopen(path.constData(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    };
    // Lists the folder as raw bytes too. A name written back in some converted form would appear
    // as a second entry in the set.
    const auto names = [&] {
        std::set<std::string> found;
        if (DIR *d = ::opendir(folder.constData())) {
            while (const dirent *e = ::readdir(d))
                if (std::string_view(e->d_name) != "." && std::string_view(e->d_name) != "..")
                    found.insert(e->d_name);
            ::closedir(d);
        }
        return found;
    };
    write(folder + name, "old text");
    start({NameFromNative(folder + name)}); // as the program's entry point hands it over
    EXPECT_EQ(edit().Text(), "old text");
    EXPECT_FALSE(form->Document->IsUntitled);
    edit().SelectAll();
    edit().SetSelText("new text");
    ASSERT_TRUE(form->Document->SaveDocument(form->Document->CurrentFileName));
    // Exactly one entry under the old bytes: the save wrote to the same file and left no other
    // beside it.
    EXPECT_EQ(names(), std::set<std::string>{name.toStdString()});
    std::FILE *f = std::fopen((folder + name).constData(), "rb");
    ASSERT_NE(f, nullptr);
    char text[32] = {};
    const size_t got = std::fread(text, 1, sizeof text, f);
    std::fclose(f);
    EXPECT_EQ(std::string(text, got), "new text");
    // The title shows the bytes that are no UTF-8 as replacement characters.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("caf\uFFFD \uFFFD\uFFFD\uFFFD.txt - Quillery"));

    // File > Recent files offers it, shown the same way, and reopens it.
    form->Document->NewDocument();
    // The menu is not opened by hand here, so its entries are brought up to date by a direct call
    // before they are searched.
    form->FilePageMenus->UpdateRecent();
    QAction *item = nullptr;
    for (QAction *a : form->FilePageMenus->Recent->actions())
        if (a->text().endsWith(QStringLiteral("caf\uFFFD \uFFFD\uFFFD\uFFFD.txt")))
            item = a;
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(form->Document->CurrentFileName.native(), folder + name);
    EXPECT_EQ(edit().Text(), "new text");
    ::unlink((folder + name).constData()); // the temporary folder's removal cannot name it
}

// A name is made into its bytes and its shown form once, where it comes in
// (the dialog, the command line, a drop); the save, the journal and the watch
// on the file take that value. What a save converts beyond it is the recent
// list's: the entry is keyed by the name's bytes (one), and the menu names
// every file the list holds (one of each a file).
TEST_F(Documents, ASaveMakesANameIntoBytesAndShownFormOnlyWhereItComesIn) {
    const QByteArray folder = NativeName(dir());
    // Both names look the same when shown, with one replacement character before ".txt". Only
    // their bytes tell them apart, so the later checks compare native() and not the visible name.
    const QByteArray first = folder + "caf\xe9.txt", second = folder + "caf\xe8.txt"; // Latin-1: no UTF-8
    const auto bytesAt = [](const QByteArray &path) {
        std::string bytes(64, '\0');
        std::FILE *f = std::fopen(path.constData(), "rb");
        bytes.resize(f ? std::fread(bytes.data(), 1, bytes.size(), f) : 0);
        if (f)
            std::fclose(f);
        return bytes;
    };
    if (std::FILE *f = std::fopen(first.constData(), "wb")) {
        std::fputs("old", f);
        std::fclose(f);
    }
    ASSERT_TRUE(form->Document->OpenDocument(NameFromNative(first)));
    // Called again in each expectation, after the save, because Save As under a new name can make
    // the list longer.
    const auto listed = [&] { return std::int64_t(form->Document->Recent->List().size()); };
    // Measures one save: it edits, flushes the journal and only then takes the count, so that
    // conversions made by the typing or the journal are not charged to the save.
    const auto conversions = [&](const std::function<bool()> &save) {
        type(" edited");
        form->Document->Recovery->Flush(); // the journal is on the disk: the save removes it
        EXPECT_FALSE(form->Document->Recovery->Journal().Writer().path().isEmpty());
        const NameConversions before = NameConversionsSoFar();
        EXPECT_TRUE(save());
        return NameConversionsSoFar() - before;
    };

    const NameConversions saved = conversions([&] { return form->Document->SaveCurrent(); });
    // One conversion for the key of the entry and one for each file listed; with a single file in
    // the list that makes two to bytes and one to the shown form.
    EXPECT_EQ(saved.native, 1 + listed());
    EXPECT_EQ(saved.shown, listed());
    EXPECT_EQ(bytesAt(first), "old edited");

    // Save As: the dialog's name, once.
    answerSave(NameFromNative(second), 1);
    const NameConversions savedAs = conversions([&] { return form->Document->SaveDocumentAs(); });
    // One more of each kind than a plain save, for the name that comes from the dialog. With two
    // files listed that is four to bytes and three to the shown form.
    EXPECT_EQ(savedAs.native, 2 + listed());
    EXPECT_EQ(savedAs.shown, 1 + listed());
    EXPECT_EQ(bytesAt(second), "old edited edited");
    EXPECT_EQ(form->Document->CurrentFileName.native(), second);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("caf\uFFFD.txt - Quillery"));
    ::unlink(first.constData()); // the temporary folder's removal cannot name them
    ::unlink(second.constData());
}

TEST_F(ProgramOptionDocuments, AFileDroppedOnTheWindowOpensAfterTheSaveQuestion) {
    const QString path = dir() + "dropped.txt";
    writeBytes(path, "dropped text");
    form->show();
    type("unsaved");
    dialogs.messageAnswers.push_back(mb::IdNo); // do not save the typed text
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    // The window decides on entering whether it takes the data at all; the drop that follows
    // carries the same data.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &drop);
    EXPECT_EQ(edit().Text(), "unsaved"); // nothing before the drop has ended
    // The opening was put off until the drop event had returned. It runs here, together with its
    // save question, which takes the queued No.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(edit().Text(), "dropped text");
    EXPECT_EQ(form->Document->CurrentFileName.name(), path);
    // A dropped file moves LastDir to its folder just as one chosen in the dialog does.
    EXPECT_EQ(GetPath(form->Settings.LastDir), dir());
}

} // namespace
