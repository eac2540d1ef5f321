// The window keeps the open document's journal, offers back what a window
// that went away without closing left, and tells of its file changed on disk.
// A window destroyed without its close is one that was killed: its journal
// file is left unlocked, as the system leaves it after a kill.

#include "support/BarLines.h"
#include "support/FormFixture.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"

#include "file/NativeName.h"
#include "platform/Translations.h"
#include "recovery/DocumentRecovery.h"
#include "recovery/JournalFormat.h"
#include "recovery/NoticeBar.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QThread>
#include <QToolButton>

#include <cstdio>
#include <functional>
#include <optional>
#include <unistd.h>

namespace {

// A line of Cyrillic letters in the editor's own code page.
const std::string Typed = "\xcf\xf0\xe8\xe2\xe5\xf2, \xec\xe8\xf0";

// Plays several runs of the editor in one test: a form is made, typed into and destroyed, and the
// next form made over the same state folder finds what the first one left. Ending a run with
// form.reset() asks no save question and leaves the journal; CloseDocument() is the orderly end.
class RecoveryWindow : public FormFixture {
protected:
    // Belongs to the test and not to a window, so the documents in it survive the restarts and the
    // TearDown() calls made in the middle of a test.
    QTemporaryDir work;

    QString folder() const { return stateFolders.state() + QStringLiteral("/quillery/recovery"); }
    // Lists the journal folder itself and not its subfolders: a journal moved into damaged/ no
    // longer counts here, just like a removed one.
    QStringList journals() const { return QDir(folder()).entryList({QStringLiteral("*.qjl")}, QDir::Files); }
    // Refers into the current form, so it has to be asked for anew after form.reset() or start();
    // a reference kept across them would dangle.
    TDocumentRecovery &recovery() { return *form->Document->Recovery; }
    TNoticeBar &bar() { return *recovery().Bar; }
    // isHidden() tells whether the bar itself was hidden, whatever the state of the window around
    // it; isVisible() would also be false while the window is not shown.
    bool barShown() { return !bar().isHidden(); }
    QString barText() { return bar().Label->text(); }

    // Puts the caret at the end first, so the bytes are appended: over a file reading "as opened"
    // the text becomes "as opened" followed by them.
    void type(const std::string &bytes) {
        edit().SetSelStart(edit().GetTextLen());
        edit().SetSelText(bytes);
    }

    // The window goes away as a killed one does, once its journal is written
    // (within the second the journal promises).
    void kill() {
        // Any journal in the folder ends this wait, even one left from an earlier round, which is
        // why looping tests clear the folder first. On a failure the assertion leaves this helper
        // alone; the calling test runs on.
        ASSERT_TRUE(waitFor([&] { return !journals().isEmpty(); }, 1500)) << "no journal within 1.5 s";
        form.reset();
    }

    // The first argument stands for the program's name; options and a file may follow. Tests look
    // at the bar as soon as this returns, so a journal has to be offered during create() or
    // show(), without waiting for the event loop.
    void start(const QStringList &arguments = {QStringLiteral("quillery")}) {
        create(arguments);
        form->show();
    }
};

TEST_F(RecoveryWindow, AnUntitledDocumentComesBackAfterAKillAndUndoTakesTheRestoreBack) {
    form->show();
    type(Typed);
    kill();
    start();
    ASSERT_TRUE(barShown());
    EXPECT_TRUE(barText().contains("untitled document has unsaved changes")) << barText().toStdString();
    // A journal written moments ago is offered with its time alone; one from an earlier day also
    // carries its date.
    EXPECT_TRUE(barText().contains(QRegularExpression(", at \\d\\d:\\d\\d\\."))) << barText().toStdString();
    // The offer by itself changes nothing: until it is answered the window holds the empty
    // document it started with.
    EXPECT_EQ(edit().Text(), "");
    bar().FirstButton->click(); // Restore
    EXPECT_FALSE(barShown());
    EXPECT_EQ(edit().Text(), Typed);
    EXPECT_TRUE(edit().Modified());
    EXPECT_TRUE(form->Document->IsUntitled);
    // The old journal is gone; this window's own holds the text now.
    ASSERT_EQ(journals().size(), 1u);
    // The whole restore is a single undo step: one Undo leads back to the empty text and one Redo
    // brings the restored text back.
    edit().Undo();
    EXPECT_EQ(edit().Text(), "");
    // Killed again, the restored text comes back again.
    edit().Redo();
    // Destroyed directly, without kill() and its wait: this window's journal was already seen on
    // the disk above, and what is still pending has to be written as the window goes.
    form.reset();
    start();
    ASSERT_TRUE(barShown());
    bar().FirstButton->click();
    EXPECT_EQ(edit().Text(), Typed);
}

// The bar offered at start is no place for the keyboard: the window comes up
// with the focus in the editor, and typed text goes into the text.
TEST_F(RecoveryWindow, TheBarOfferedAtStartLeavesTheFocusInTheEditor) {
    form->show();
    type(Typed);
    kill();
    start();
    form->activateWindow();
    // hasFocus() needs an active window. Naming the form active here, and then handling the events
    // this causes, keeps the check from depending on a window manager.
    QApplication::setActiveWindow(form.get());
    QCoreApplication::processEvents();
    ASSERT_TRUE(barShown());
    // With NoFocus neither a click nor the Tab key moves the focus to a button, which the click on
    // the close button below relies on.
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{bar().FirstButton, bar().SecondButton,
                                                                            bar().CloseButton})
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << button->objectName().toStdString();
    EXPECT_TRUE(edit().hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                                   : "none");
    // Hiding a widget that has the focus makes Qt pass it on to another one. Here the editor had
    // it all along and must still have it.
    bar().CloseButton->click();
    EXPECT_TRUE(edit().hasFocus());
}

TEST_F(RecoveryWindow, AWindowKilledWithoutAnEditLeavesNothingToOffer) {
    form->show(); // what the window does to its empty document as it comes up is no edit
    // The wait outlasts the second within which a journal is promised, so one begun by the
    // window's own setting up would be seen. Success means waiting the full 1.2 s.
    EXPECT_FALSE(waitFor([&] { return !journals().isEmpty(); }, 1200));
    // Not kill(), which demands a journal and would fail here.
    form.reset();
    start();
    EXPECT_FALSE(barShown());
}

TEST_F(RecoveryWindow, AFileJournalIsOfferedWhenItsFileOpensOrAtAnEmptyStartAndTheAnswersDecide) {
    const QString doc = work.filePath("doc.txt");
    writeBytes(doc, "first line\r\nsecond line");
    enum Answer { Restore, Discard, Later };
    struct Case {
        bool onCommandLine;
        Answer answer;
    };
    for (const Case c : {Case{true, Restore}, Case{true, Discard}, Case{true, Later}, Case{false, Restore},
                         Case{false, Discard}}) {
        SCOPED_TRACE(testing::Message() << "command line " << c.onCommandLine << ", answer " << c.answer);
        QDir(folder()).removeRecursively();
        TearDown();
        start({QStringLiteral("quillery"), doc});
        const std::string base = edit().Text();
        type(Typed);
        const std::string typed = edit().Text();
        kill();
        start(c.onCommandLine ? QStringList{QStringLiteral("quillery"), doc} : QStringList{QStringLiteral("quillery")});
        ASSERT_TRUE(barShown());
        EXPECT_TRUE(barText().contains(c.onCommandLine ? QStringLiteral("This document has unsaved changes")
                                                       : doc + QStringLiteral(" has unsaved changes")))
            << barText().toStdString();
        switch (c.answer) {
        case Restore:
            bar().FirstButton->click();
            EXPECT_EQ(form->Document->CurrentFileName.name(), doc);
            EXPECT_FALSE(form->Document->IsUntitled);
            EXPECT_EQ(edit().Text(), typed);
            EXPECT_TRUE(edit().Modified());
            edit().Undo();
            EXPECT_EQ(edit().Text(), base);
            break;
        case Discard:
            bar().SecondButton->click();
            EXPECT_TRUE(journals().isEmpty());
            EXPECT_EQ(edit().Text(), c.onCommandLine ? base : std::string());
            EXPECT_FALSE(edit().Modified());
            break;
        case Later:
            bar().CloseButton->click();
            EXPECT_EQ(edit().Text(), base);
            EXPECT_EQ(journals().size(), 1u);
            // Kept for another time: the next start offers it again.
            form.reset();
            start({QStringLiteral("quillery"), doc});
            EXPECT_TRUE(barShown());
            break;
        }
        EXPECT_NE(barShown(), c.answer != Later);
        EXPECT_EQ(readBytes(doc), "first line\r\nsecond line"); // the file is never touched
    }
}

// A file whose name is no UTF-8 (written under a KOI8-R system) has its
// journal offered with the name as the screen can show it, and Restore finds
// the file by its own bytes.
TEST_F(RecoveryWindow, AFileNamedInAnotherCodePageIsOfferedAndRestored) {
    const QByteArray path = NativeName(work.path()) + "/\xf0\xd2\xc9\xd7\xc5\xd4.txt"; // "Привет" in KOI8-R
    {
        std::FILE *f = std::fopen(path.constData(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("the file", f);
        std::fclose(f);
    }
    const QString doc = NameFromNative(path);
    TearDown();
    start({QStringLiteral("quillery"), doc});
    ASSERT_EQ(edit().Text(), "the file");
    type(Typed);
    const std::string typed = edit().Text();
    kill();
    start();
    ASSERT_TRUE(barShown());
    const QString shown = DisplayName(doc);
    EXPECT_TRUE(barText().startsWith(shown + QStringLiteral(" has unsaved changes"))) << barText().toStdString();
    bar().FirstButton->click();
    EXPECT_EQ(form->Document->CurrentFileName.native(), path);
    EXPECT_FALSE(form->Document->IsUntitled);
    EXPECT_EQ(edit().Text(), typed);
    EXPECT_TRUE(edit().Modified());
    // Its unsaved changes are marked in the title, before the name.
    EXPECT_TRUE(form->windowTitle().startsWith(QLatin1Char('*') + DisplayName(QFileInfo(doc).fileName())))
        << form->windowTitle().toStdString();
    form.reset();
    ::unlink(path.constData()); // the temporary folder's removal cannot name it
}

TEST_F(RecoveryWindow, TypingWhileTheBarOffersAJournalIsAskedAboutBeforeTheRestore) {
    const QString doc = work.filePath("doc.txt");
    writeBytes(doc, "the file");
    TearDown();
    start({QStringLiteral("quillery"), doc});
    type(Typed);
    const std::string restored = edit().Text();
    kill();
    start({QStringLiteral("quillery"), doc});
    ASSERT_TRUE(barShown());
    type("typed meanwhile");
    // Queued before the click, because the question is asked and answered inside it. No means that
    // the newer text is not saved, so the restore may replace it.
    dialogs.messageAnswers.push_back(mb::IdNo); // the save question: the text typed meanwhile goes
    bar().FirstButton->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The text as it stood at the kill: what was typed while the bar was up is not mixed into it.
    EXPECT_EQ(edit().Text(), restored);
    EXPECT_TRUE(edit().Modified());
    EXPECT_EQ(readBytes(doc), "the file");
}

TEST_F(RecoveryWindow, NothingIsAppliedToAFileThatChangedSinceTheJournalBegan) {
    const QString doc = work.filePath("doc.txt");
    struct Case {
        bool wholeText; // a change of the whole text: the journal holds it all
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.wholeText ? "whole text" : "edits");
        QDir(folder()).removeRecursively();
        TearDown();
        writeBytes(doc, "as it was opened");
        start({QStringLiteral("quillery"), doc});
        if (c.wholeText) {
            edit().SelectAll();
            edit().SetSelText(Typed);
        } else {
            type(Typed);
        }
        const std::string typed = edit().Text();
        kill();
        writeBytes(doc, "written by another program");
        start({QStringLiteral("quillery"), doc});
        ASSERT_TRUE(barShown());
        bar().FirstButton->click();
        ASSERT_TRUE(barShown());
        if (c.wholeText) {
            // The text comes back, but as a document of its own.
            EXPECT_TRUE(barText().contains("changed on disk")) << barText().toStdString();
            EXPECT_TRUE(form->Document->IsUntitled);
            EXPECT_EQ(edit().Text(), typed);
            EXPECT_TRUE(journals().size() <= 1u);
        } else {
            EXPECT_TRUE(barText().contains("cannot be restored")) << barText().toStdString();
            EXPECT_EQ(form->Document->CurrentFileName.name(), doc);
            EXPECT_EQ(edit().Text(), "written by another program");
            EXPECT_FALSE(edit().Modified());
            bar().SecondButton->click(); // Discard
            EXPECT_TRUE(journals().isEmpty());
        }
        EXPECT_EQ(readBytes(doc), "written by another program");
    }
}

TEST_F(RecoveryWindow, RestoredTextKeepsTheCodePageItsFileWasReadIn) {
    // "Привет" in KOI8-R, and the same word as the editor holds it.
    const std::string koi8 = "\xf0\xd2\xc9\xd7\xc5\xd4\r\n";
    const std::string held = "\xcf\xf0\xe8\xe2\xe5\xf2\r\n";
    const QString doc = work.filePath("koi8.txt");
    const QStringList readAsKoi8{QStringLiteral("quillery"), QStringLiteral("--encoding=koi8-r"), doc};
    enum Then { ReadOtherwise, ChangedOnDisk };
    for (const Then then : {ReadOtherwise, ChangedOnDisk}) {
        SCOPED_TRACE(then == ReadOtherwise ? "the file is read in another page next time" : "the file changed on disk");
        QDir(folder()).removeRecursively();
        TearDown();
        writeBytes(doc, koi8);
        start(readAsKoi8);
        ASSERT_EQ(edit().Text(), held);
        edit().SelectAll(); // a change of the whole text: the journal holds it all
        edit().SetSelText(held + Typed);
        kill();
        if (then == ChangedOnDisk)
            writeBytes(doc, "written by another program");
        start({QStringLiteral("quillery"), QStringLiteral("--encoding=windows-1251"), doc});
        ASSERT_TRUE(barShown());
        bar().FirstButton->click(); // Restore
        EXPECT_EQ(edit().Text(), held + Typed);
        EXPECT_EQ(form->Document->FilePage->key, "koi8-r");
        EXPECT_EQ(form->Document->IsUntitled, then == ChangedOnDisk);
        if (then == ReadOtherwise) {
            // Read again as the edits were made on, and undo goes back to it.
            EXPECT_EQ(form->Document->CurrentFileName.name(), doc);
            edit().Undo();
            EXPECT_EQ(edit().Text(), held);
        }
        // Saved, the text goes back into KOI8-R.
        const QString saved = work.filePath("saved.txt");
        QFile::remove(saved); // a file there is replaced only when asked
        ASSERT_TRUE(form->Document->SaveDocument(saved));
        EXPECT_EQ(readBytes(saved).substr(0, koi8.size()), koi8);
    }
}

// A UTF-8 document's journal gives back its bytes and its encoding: read
// again as the edits were made on, or as an untitled text of that page.
TEST_F(RecoveryWindow, RestoredUtf8TextComesBackAsAUtf8Document) {
    const std::string utf8 = "Привет → ≈ café\r\n";
    const std::string typed = "әліпби 中 😀";
    const QString doc = work.filePath("utf8.txt");
    enum Then { ReadOtherwise, ChangedOnDisk };
    for (const Then then : {ReadOtherwise, ChangedOnDisk}) {
        SCOPED_TRACE(then == ReadOtherwise ? "the file is read in another page next time" : "the file changed on disk");
        QDir(folder()).removeRecursively();
        TearDown();
        writeBytes(doc, utf8);
        start({QStringLiteral("quillery"), doc});
        ASSERT_EQ(edit().Encoding(), TextEncoding::Utf8);
        edit().SelectAll(); // a change of the whole text: the journal holds it all
        edit().SetSelText(utf8 + typed);
        kill();
        if (then == ChangedOnDisk)
            writeBytes(doc, "written by another program");
        start({QStringLiteral("quillery"), QStringLiteral("--encoding=windows-1251"), doc});
        ASSERT_TRUE(barShown());
        bar().FirstButton->click(); // Restore
        EXPECT_EQ(edit().Text(), utf8 + typed);
        EXPECT_EQ(edit().Encoding(), TextEncoding::Utf8);
        EXPECT_EQ(form->Document->FilePage->key, "utf-8");
        const QString saved = work.filePath("saved.txt");
        QFile::remove(saved); // a new file: a save over another one asks first
        ASSERT_TRUE(form->Document->SaveDocument(saved));
        EXPECT_EQ(readBytes(saved), utf8 + typed);
    }
}

TEST_F(RecoveryWindow, ADamagedJournalIsSetAsideWithAMessageAndTheWindowStarts) {
    ASSERT_TRUE(QDir().mkpath(folder()));
    writeBytes(folder() + "/0000000000000001.qjl", "not a journal at all");
    TearDown();
    start();
    ASSERT_TRUE(barShown());
    EXPECT_TRUE(barText().contains("could not be read")) << barText().toStdString();
    // The journal is moved and not deleted: its bytes stay in damaged/, out of the folder's own
    // list, so it is not met again at the next start.
    EXPECT_TRUE(journals().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(folder() + "/damaged/0000000000000001.qjl"));
    EXPECT_EQ(edit().Text(), "");
}

TEST_F(RecoveryWindow, AJournalWhoseEditsDoNotFitIsSetAsideWhenRestored) {
    // Sound records, but an edit far outside the empty text it claims.
    journal::Header header;
    header.untitled = true;
    header.name = "Text01.txt";
    // The hash of the empty text, which an untitled document starts from. The base therefore
    // matches, and the edit is left as the reason for the failure.
    header.baseHash = journal::TextHash("");
    std::string bytes;
    journal::appendMagic(bytes);
    journal::appendHeader(bytes, header);
    // Position 1000 in a text of length 0. The record itself is well formed, so the journal is
    // offered like a good one and the misfit comes out when Restore replays it.
    journal::appendEdit(bytes, 1000, 0, "lost");
    ASSERT_TRUE(QDir().mkpath(folder()));
    writeBytes(folder() + "/0000000000000002.qjl", bytes);
    TearDown();
    start();
    ASSERT_TRUE(barShown());
    bar().FirstButton->click();
    ASSERT_TRUE(barShown());
    EXPECT_TRUE(barText().contains("could not be restored")) << barText().toStdString();
    EXPECT_TRUE(QFileInfo::exists(folder() + "/damaged/0000000000000002.qjl"));
    // A replay that fails must not leave a part of its work in the editor.
    EXPECT_EQ(edit().Text(), "");
    EXPECT_FALSE(edit().Modified());
}

TEST_F(RecoveryWindow, ARunningWindowsJournalIsNeverOfferedToAnother) {
    form->show();
    type(Typed);
    ASSERT_TRUE(waitFor([&] { return !journals().isEmpty(); }, 1500));
    // A second window in the same process: the journal's lock has to hold between two handles of
    // one process, not just between two processes.
    TForm1 other(app, TForm1::Startup{exePath(), {QStringLiteral("quillery")}});
    other.show();
    EXPECT_TRUE(other.Document->Recovery->Bar->isHidden());
    other.hide();
}

TEST_F(RecoveryWindow, SavingOrClosingWithoutSavingRemovesTheJournal) {
    const QString doc = work.filePath("saved.txt");
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "saved" : "closed without saving");
        form->show();
        type(Typed);
        ASSERT_TRUE(waitFor([&] { return !journals().isEmpty(); }, 1500));
        if (save) {
            // The document is untitled, so saving it goes through the file dialog. This stands in
            // for the user's choice and captures the path by value, as it runs later, inside
            // SaveCurrent().
            dialogs.saveAnswers.push_back([doc](TFileDialogState &s) {
                s.fileName = doc;
                s.filterIndex = 3;
                return true;
            });
            ASSERT_TRUE(form->Document->SaveCurrent());
        } else {
            // No to the save question is a decision to drop the text, so the journal must go with
            // it.
            dialogs.messageAnswers.push_back(mb::IdNo);
            ASSERT_TRUE(form->Document->CloseDocument());
        }
        EXPECT_TRUE(journals().isEmpty());
        // Nothing is offered at the next start.
        form.reset();
        start();
        EXPECT_FALSE(barShown());
        TearDown();
        // Created but not shown, as SetUp() leaves it: the next round begins with its own show().
        create({QStringLiteral("quillery")});
    }
}

// The editor keeps its text in two pieces around a gap. Joining them would move the gap, and with
// it the size of the first piece, so comparing that size before and after shows whether the
// journal read the text where it lay.
TEST_F(RecoveryWindow, TheJournalReadsTheTextInPlaceWhenItBeginsAndWhenItWritesTheWholeText) {
    const QString doc = work.filePath("halves.txt");
    std::string lines;
    for (int i = 0; lines.size() < 5 * 1024 * 1024; ++i) // large enough to be fingerprinted aside
        lines += Typed + " " + std::to_string(i) + "\r\n";
    writeBytes(doc, lines);
    form->show();
    ASSERT_TRUE(form->Document->OpenDocument(doc));
    edit().SetSelStart(50000);
    edit().SetSelText("x"); // the gap stands in the middle now
    const size_t gap = edit().TextHalves().first.size();
    ASSERT_GT(gap, 0u);
    ASSERT_FALSE(edit().TextHalves().second.empty());
    ASSERT_TRUE(form->Document->SaveDocument(doc)); // the journal begins on the saved text
    EXPECT_EQ(edit().TextHalves().first.size(), gap) << "the journal's base joined the halves";
    const std::string saved = readBytes(doc);
    recovery().Journal().KeepWhole(); // the next write is the whole text
    edit().SetSelStart(60000);
    edit().SetSelText("y");
    // Measured again after the edit, since typing at 60000 moves the gap by itself; what counts is
    // that Flush() does not move it further.
    const size_t gapAfter = edit().TextHalves().first.size();
    recovery().Journal().Flush();
    EXPECT_EQ(edit().TextHalves().first.size(), gapAfter) << "the snapshot joined the halves";
    ASSERT_EQ(journals().size(), 1);
    // Kept in a variable of its own, because the reading refers into these bytes and is used down
    // to the end of the test.
    const std::string bytes = readBytes(QDir(folder()).filePath(journals().front()));
    const journal::Reading r = journal::read(bytes);
    ASSERT_TRUE(r.snapshot);
    EXPECT_EQ(r.snapshot->text, edit().Text());
    // The base the journal names is the text saved, fingerprinted beside the write.
    EXPECT_EQ(r.header.baseLength, int64_t(saved.size()));
    // The base is the text as saved, with the "x" and without the "y": the later edit belongs to
    // the snapshot and not to the base.
    EXPECT_EQ(r.header.baseHash, journal::TextHash(saved));
}

// At the session's end No lets the session go on ending but does not drop the text, unlike No at
// CloseDocument(): the journal stays and the next start offers it.
TEST_F(RecoveryWindow, TheSessionsEndAsksTheSaveQuestionAndTheJournalKeepsWhatStaysUnsaved) {
    const QString doc = work.filePath("session.txt");
    struct Case {
        bool mayAsk;
        int answer; // 0: no question
        bool goesOn;
        bool saved;
    };
    // In order: Cancel holds the session's end up; No lets it go on unsaved; Yes saves first; and
    // when no question may be asked it goes on at once, leaving the text to the journal.
    for (const Case c : {Case{true, mb::IdCancel, false, false}, Case{true, mb::IdNo, true, false},
                         Case{true, mb::IdYes, true, true}, Case{false, 0, true, false}}) {
        SCOPED_TRACE(testing::Message() << "may ask " << c.mayAsk << ", answer " << c.answer);
        QDir(folder()).removeRecursively();
        QFile::remove(doc);
        TearDown();
        create({QStringLiteral("quillery")});
        form->show();
        type(Typed);
        // Messages add up over the rounds; cleared, the count below is that of this round's
        // question.
        dialogs.messages.clear();
        if (c.answer)
            dialogs.messageAnswers.push_back(c.answer);
        if (c.saved)
            dialogs.saveAnswers.push_back([doc](TFileDialogState &s) {
                s.fileName = doc;
                s.filterIndex = 3;
                return true;
            });
        EXPECT_EQ(form->SessionEndQuery(c.mayAsk), c.goesOn);
        EXPECT_EQ(dialogs.messages.size(), c.answer ? 1u : 0u);
        EXPECT_EQ(edit().Text(), Typed); // the window keeps its text
        // The file was removed at the start of the round, so unless this round saved it there is
        // nothing to read, and readBytes() answers with its mark for that.
        EXPECT_EQ(readBytes(doc), c.saved ? Typed : "<unreadable>");
        // Unsaved, the text is on the disk at once, with no wait for the timer.
        EXPECT_EQ(journals().size(), c.saved ? 0u : 1u);
        if (!c.saved) {
            form.reset();
            start();
            ASSERT_TRUE(barShown());
            bar().FirstButton->click();
            EXPECT_EQ(edit().Text(), Typed);
        }
    }
}

// Starts each test with a shown window that has an unmodified file open, so a later write to that
// file from the test is a change by another program.
class DiskChanges : public RecoveryWindow {
protected:
    QString doc;
    void SetUp() override {
        RecoveryWindow::SetUp();
        doc = work.filePath("watched.txt");
        writeBytes(doc, "as opened");
        form->show();
        ASSERT_TRUE(form->Document->OpenDocument(doc));
    }
};

TEST_F(DiskChanges, AFileWrittenByAnotherProgramShowsTheBarAndReloadTakesItsText) {
    writeBytes(doc, "written elsewhere");
    ASSERT_TRUE(waitFor([&] { return barShown(); }));
    EXPECT_TRUE(barText().contains("changed by another program")) << barText().toStdString();
    bar().FirstButton->click(); // Reload, nothing unsaved: no question
    EXPECT_EQ(edit().Text(), "written elsewhere");
    EXPECT_FALSE(edit().Modified());
    EXPECT_TRUE(dialogs.messages.empty());
}

// Goes through the ways to answer in one window: Reload refused at its question, the text kept by
// the second button, and Reload confirmed. The file is written anew before each, which must bring
// the bar up again.
TEST_F(DiskChanges, ReloadOverUnsavedChangesAsksFirst) {
    type(Typed);
    writeBytes(doc, "written elsewhere");
    ASSERT_TRUE(waitFor([&] { return barShown(); }));
    dialogs.messageAnswers.push_back(mb::IdNo);
    bar().FirstButton->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(edit().Text(), "as opened" + Typed);
    EXPECT_TRUE(edit().Modified());
    // Keeping the text: the bar goes, the text stays.
    writeBytes(doc, "written again");
    ASSERT_TRUE(waitFor([&] { return barShown(); }));
    bar().SecondButton->click();
    EXPECT_EQ(edit().Text(), "as opened" + Typed);
    dialogs.messageAnswers.push_back(mb::IdYes);
    writeBytes(doc, "written a third time");
    ASSERT_TRUE(waitFor([&] { return barShown(); }));
    bar().FirstButton->click();
    EXPECT_EQ(edit().Text(), "written a third time");
    EXPECT_FALSE(edit().Modified());
}

// Typed before the change, the journal has begun as edits on a text the file no longer holds;
// typed after it, the journal begins when that text is already gone. Either way it must end up
// holding the whole text, or the next start could not rebuild it.
TEST_F(DiskChanges, TextTypedOverAFileChangedOnDiskComesBackAfterAKill) {
    for (const bool typedBefore : {true, false}) {
        SCOPED_TRACE(typedBefore ? "typed before the change" : "typed after it");
        QDir(folder()).removeRecursively();
        writeBytes(doc, "as opened");
        ASSERT_TRUE(form->Document->OpenDocument(doc));
        if (typedBefore)
            type(Typed);
        writeBytes(doc, "written elsewhere");
        ASSERT_TRUE(waitFor([&] { return barShown(); }));
        if (!typedBefore)
            type(Typed);
        const std::string typed = edit().Text();
        // Within the second the journal promises, it holds the whole text.
        waitFor([] { return false; }, 1000);
        // A journal from the first keystrokes may satisfy the wait in here at once, so the pause
        // above is what gives the whole text time to be written.
        kill();
        start({QStringLiteral("quillery"), doc});
        ASSERT_TRUE(barShown());
        bar().FirstButton->click();
        // The file holds another program's text, so the restored one comes back as an untitled
        // document and the file is left alone.
        EXPECT_TRUE(form->Document->IsUntitled);
        EXPECT_EQ(edit().Text(), typed);
        EXPECT_EQ(readBytes(doc), "written elsewhere");
        TearDown();
        create({QStringLiteral("quillery")});
        form->show();
    }
}

TEST_F(DiskChanges, AFileDeletedOrMovedAwayIsTold) {
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "moved" : "deleted");
        // The previous round took the file away, so it is put back and opened again before it goes
        // in the other manner.
        writeBytes(doc, "as opened");
        ASSERT_TRUE(form->Document->OpenDocument(doc));
        if (moved)
            ASSERT_TRUE(QFile::rename(doc, doc + ".old"));
        else
            ASSERT_TRUE(QFile::remove(doc));
        ASSERT_TRUE(waitFor([&] { return barShown(); }));
        EXPECT_TRUE(barText().contains("deleted or moved")) << barText().toStdString();
        EXPECT_EQ(edit().Text(), "as opened");
        QFile::remove(doc + ".old");
    }
}

// The notices of a file changed or gone on disk, in English and under a
// Russian system, at a narrow, a middling and a wide window: never more than
// two lines of text, and a long one whole in the tooltip.
TEST_F(DiskChanges, TheNoticesTakeTwoLinesAtMost) {
    form->setFont(testsupport::BarTestFont());
    for (const bool inRussian : {false, true}) {
        std::optional<TTranslations> russian;
        if (inRussian) {
            russian.emplace(QLocale(QLocale::Russian, QLocale::Russia));
            ASSERT_TRUE(russian->hasOwnTranslation());
        }
        for (const bool deleted : {false, true}) {
            SCOPED_TRACE(testing::Message() << (deleted ? "deleted" : "changed") << (inRussian ? ", in Russian" : ""));
            writeBytes(doc, "as opened");
            ASSERT_TRUE(form->Document->OpenDocument(doc));
            if (deleted)
                ASSERT_TRUE(QFile::remove(doc));
            else
                writeBytes(doc, "written elsewhere");
            ASSERT_TRUE(waitFor([&] { return barShown(); }));
            for (const int width : {400, 640, 1000}) {
                SCOPED_TRACE(testing::Message() << width << " px: " << barText().toStdString());
                form->resize(width, 480);
                for (int i = 0; i < 3; ++i)
                    QCoreApplication::processEvents();
                const int lines = testsupport::PaintedLines(bar());
                EXPECT_GE(lines, 1);
                EXPECT_LE(lines, 2);
                EXPECT_TRUE(testsupport::ButtonsWhole(bar()));
                if (bar().Label->Elided())
                    EXPECT_TRUE(bar().Label->ToolTipText().contains(barText()));
            }
            bar().hide();
        }
    }
}

TEST_F(DiskChanges, TheEditorsOwnSavesNeverShowTheBar) {
    type(Typed);
    ASSERT_TRUE(form->Document->SaveCurrent());
    type(Typed);
    ASSERT_TRUE(form->Document->SaveCurrent());
    // Passes by waiting the full 700 ms: a notice of the editor's own write would arrive through
    // the event loop within that time, if it was taken for someone else's.
    EXPECT_FALSE(waitFor([&] { return barShown(); }, 700));
    EXPECT_EQ(readBytes(doc), "as opened" + Typed + Typed);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(DiskChanges, SavingOverAFileChangedOnDiskAsksFirstAndNoLeavesTheFile) {
    type(Typed);
    writeBytes(doc, "written elsewhere");
    dialogs.messageAnswers.push_back(mb::IdNo);
    // Saved right after the write, without waiting for the bar: the save has to look at the file
    // itself and cannot count on a notification having arrived.
    EXPECT_FALSE(form->Document->SaveCurrent());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(doc));
    EXPECT_TRUE(dialogs.messages[0].text.contains("changed by another program"));
    EXPECT_EQ(readBytes(doc), "written elsewhere");
    EXPECT_TRUE(edit().Modified());
    dialogs.messageAnswers.push_back(mb::IdYes);
    EXPECT_TRUE(form->Document->SaveCurrent());
    EXPECT_EQ(readBytes(doc), "as opened" + Typed);
    // Saved: the next save asks nothing.
    type(Typed);
    EXPECT_TRUE(form->Document->SaveCurrent());
    // No answer was queued for the last save, and the count stays at the two questions asked
    // before.
    EXPECT_EQ(dialogs.messages.size(), 2u);
}

// Under a Russian system the bar, its buttons and the question before a
// reload speak Russian.
TEST_F(DiskChanges, UnderARussianSystemTheBarAndItsQuestionSpeakRussian) {
    // The window was built and shown in SetUp(), before this translation existed, so the bar's
    // texts have to be looked up when the bar is raised.
    TTranslations russian(QLocale(QLocale::Russian, QLocale::Russia));
    ASSERT_TRUE(russian.hasOwnTranslation());
    type(Typed);
    writeBytes(doc, "written elsewhere");
    ASSERT_TRUE(waitFor([&] { return barShown(); }));
    EXPECT_EQ(barText(), QStringLiteral("Файл %1 изменён другой программой.").arg(doc));
    EXPECT_EQ(bar().FirstButton->text(), QStringLiteral("Прочитать &заново"));
    EXPECT_EQ(bar().SecondButton->text(), QStringLiteral("&Оставить этот текст"));
    dialogs.messageAnswers.push_back(mb::IdNo);
    bar().FirstButton->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Прочитать %1 с диска заново? Изменения, сделанные здесь, будут потеряны.").arg(doc));
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("Прочитать заново"));
    EXPECT_EQ(edit().Text(), "as opened" + Typed);
}

// A journal left on an earlier day is offered with its date, the month named
// as the user's language names it.
TEST_F(RecoveryWindow, AnOfferFromAnEarlierDayNamesItsDateInTheUsersLanguage) {
    form->show();
    type(Typed);
    kill();
    ASSERT_EQ(journals().size(), 1u);
    {
        QFile journal(folder() + QLatin1Char('/') + journals().front());
        ASSERT_TRUE(journal.open(QIODevice::ReadWrite));
        // The offer takes its date from the journal file's modification time. Qt sets that on an
        // open file, hence the open above; the block closes the file before the next window looks
        // for journals.
        ASSERT_TRUE(journal.setFileTime(QDateTime(QDate(2026, 3, 5), QTime(10, 15)), QFileDevice::FileModificationTime));
    }
    // Sets the default locale for a scope and puts the former one back, also when a failed
    // assertion leaves the test early. The member is initialised before the constructor's body
    // runs, so it still copies the old default.
    struct DefaultLocale {
        QLocale before;
        explicit DefaultLocale(const QLocale &locale) { QLocale::setDefault(locale); }
        ~DefaultLocale() { QLocale::setDefault(before); }
    };
    const QLocale russianLocale(QLocale::Russian, QLocale::Russia);
    {
        const DefaultLocale russianSystem(russianLocale);
        TTranslations russian(russianLocale);
        start();
        ASSERT_TRUE(barShown());
        EXPECT_EQ(barText(), QStringLiteral("В безымянном документе остались несохранённые изменения из сеанса, "
                                            "который неожиданно прервался (5 марта 2026 10:15)."));
        EXPECT_EQ(bar().FirstButton->text(), QStringLiteral("&Восстановить"));
        EXPECT_EQ(bar().SecondButton->text(), QStringLiteral("&Отбросить"));
    }
    // In English the same offer reads as before.
    form.reset();
    // The offer in Russian was left unanswered, so the journal is still there and the new window
    // offers it again.
    const DefaultLocale englishSystem(QLocale(QLocale::English, QLocale::UnitedStates));
    start();
    ASSERT_TRUE(barShown());
    EXPECT_EQ(barText(), QStringLiteral("An untitled document has unsaved changes from a session that ended "
                                        "unexpectedly, at 5 March 2026 10:15."));
}

} // namespace

namespace {

// XDG_STATE_HOME set to a value for the life of the object.
struct StateHome {
    QByteArray old = qgetenv("XDG_STATE_HOME");
    explicit StateHome(const QString &value) { qputenv("XDG_STATE_HOME", QFile::encodeName(value)); }
    ~StateHome() { qputenv("XDG_STATE_HOME", old); }
};

} // namespace

// With nowhere to keep the journal, the bar says so once, naming where the
// text is not kept; once the place can be written, the journal is kept again.
TEST_F(RecoveryWindow, AJournalThatCannotBeWrittenIsToldOnceAndRetried) {
    const QString blocked = work.filePath("state-is-a-file");
    writeBytes(blocked, "not a folder");
    StateHome home(blocked);
    form.reset();
    start();
    recovery().Journal().Writer().setDelays(0, 15000);
    type("a");
    recovery().Journal().Flush();
    ASSERT_TRUE(barShown());
    const QString told = barText();
    EXPECT_TRUE(told.contains(blocked)) << told.toStdString();
    EXPECT_TRUE(told.contains("not being kept")) << told.toStdString();
    bar().CloseButton->click();
    type("b");
    recovery().Journal().Flush();
    EXPECT_FALSE(barShown()); // once

    // The cause goes away: the next edit keeps the whole text.
    ASSERT_TRUE(QFile::remove(blocked));
    ASSERT_TRUE(QDir().mkdir(blocked));
    type("c");
    recovery().Journal().Flush();
    EXPECT_TRUE(recovery().Journal().Writer().healthy());
    EXPECT_FALSE(recovery().Journal().Writer().path().isEmpty());
    EXPECT_EQ(QDir(blocked + "/quillery/recovery").entryList({"*.qjl"}, QDir::Files).size(), 1);
}

// Journals left by several windows are offered one after another in the same
// start: answering one never loses another.
TEST_F(RecoveryWindow, SeveralLeftJournalsAreOfferedOneAfterAnother) {
    for (const char *text : {"first", "second", "third"}) {
        form.reset();
        start();
        type(text);
        const qsizetype before = journals().size();
        ASSERT_TRUE(waitFor([&] { return journals().size() > before; }, 1500));
        form.reset(); // killed
        QThread::msleep(1100); // journals told apart by their time
    }
    start();
    QStringList seen;
    ASSERT_TRUE(barShown());
    bar().SecondButton->click(); // Discard the newest
    ASSERT_TRUE(barShown()) << "the next journal is offered";
    bar().FirstButton->click(); // Restore it
    seen << QString::fromStdString(edit().Text());
    ASSERT_TRUE(barShown()) << "and the one after it";
    dialogs.messageAnswers.push_back(mb::IdNo); // the restored text is let go for the next
    bar().FirstButton->click();
    seen << QString::fromStdString(edit().Text());
    EXPECT_EQ(seen, (QStringList{"second", "first"}));
    EXPECT_FALSE(barShown());
}
