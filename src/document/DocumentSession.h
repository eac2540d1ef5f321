#pragma once
// The document session: the document the window edits, its file's name, and
// the File commands' rounds (New, Open, Save, Save As, the save question).
// It owns the open and save dialogs' state and tells the window what happened
// through the hooks the window sets.

#include "codepage/FilePageChoice.h"
#include "file/FilePath.h"
#include "platform/Dialogs.h"
#include "text/TextDocument.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QMainWindow;
class TApplication;
class TDocumentRecovery;
class TRecentFiles;
struct TRecentFile;
class TRichEditEx;
class TUiStrings;
struct TSettingsRecord;

class TDocumentSession {
public:
    // window: the owner of the dialogs and of the progress of long work; its
    // caption shows the document's name. settings: LastDir and the two
    // dialogs' filter indexes are read and remembered there.
    TDocumentSession(TApplication &application, QMainWindow &window, TRichEditEx &editor, const TUiStrings &strings,
                     TSettingsRecord &settings);
    ~TDocumentSession();

    // The document's file, or for an untitled document the name it proposes:
    // the one value its name is, handed to the file functions, the journal
    // and the watch on the file.
    FilePath CurrentFileName;
    bool IsUntitled = false;
    TFileDialogState OpenDialog, SaveDialog;
    // The open document's recovery journal, the watch on its file and the
    // bar that tells of both.
    std::unique_ptr<TDocumentRecovery> Recovery;

    // The document's file code page: what its file was read in, and what the
    // next save writes. A new document has the page of new text.
    const TFileCodePage *FilePage = &Windows1251Page();
    // What the last open did about the code page, for the code-page bar.
    TOpenedPage OpenedPage;
    // A file is read in the page the detector is sure of (View > Recognise
    // code pages); off: every file is read as Windows-1251.
    bool RecognisePages = true;
    // The page of new text: Windows-1251 or UTF-8. It is the page of a new
    // document, and of a file that holds only ASCII bytes when it is opened
    // with no page chosen for it. Set through SetNewTextPage.
    const TFileCodePage &NewTextPage() const { return *newTextPage_; }
    // Takes the page for new text (a one-byte page other than Windows-1251
    // counts as Windows-1251); an untitled document that is still empty takes
    // it at once.
    void SetNewTextPage(const TFileCodePage &page);
    // The open file held only ASCII bytes and was given Windows-1251: the
    // first Russian letter that goes into it is told of once (OnAsciiFileTakesCyrillic).
    bool WatchesAsciiFile() const { return asciiWatch_ >= 0 && !asciiTold_; }
    // The files opened last, with the page, caret and view each had; null:
    // nothing is remembered.
    TRecentFiles *Recent = nullptr;

    // ---- hooks the window sets ---------------------------------------------------
    // The text, the modified flag or the file name changed: the status bar and
    // Save follow.
    std::function<void()> OnChange;
    // The text was closed: what was shown about it goes.
    std::function<void()> OnClose;
    // A file was opened into the editor.
    std::function<void()> OnOpen;
    // The file code page or the line-break style changed.
    std::function<void()> OnPageChange;
    // The recent files changed.
    std::function<void()> OnRecentChange;
    // A Russian letter went into a file that held only ASCII and will be
    // saved in Windows-1251 (the page of new text): said once for the file.
    std::function<void()> OnAsciiFileTakesCyrillic;

    // Takes the dialogs' filter indexes from the settings.
    void ApplySettings();

    // Asks whether to save a modified text; false when the user cancelled
    // or the save failed (the text stays). Otherwise empties the editor.
    bool CloseDocument();
    void NewDocument();
    // Opens the file in page when given (refused where it is not lossless),
    // else in the page remembered for it, else in the one recognised. The
    // QString forms here make the name's value once, where it comes in.
    bool OpenDocument(const FilePath &path, const TFileCodePage *page = nullptr);
    bool OpenDocument(const QString &path, const TFileCodePage *page = nullptr);
    // Reads the document's file again in page, after asking when the text
    // has changes; the undo history starts afresh. False when cancelled,
    // refused (the page is not lossless for the file) or failed.
    bool ReadAs(const TFileCodePage &page);
    // The page the next save writes; the document becomes modified.
    void SaveIn(const TFileCodePage &page);
    // Makes a Windows-1251 document UTF-8: the text converted as one undo
    // step, the file to be saved in UTF-8. False when refused (told).
    bool MakeUtf8();
    // The text's line breaks become style; one undo step.
    void SetLineBreaks(LineBreak style);
    LineBreak LineBreakStyle() const;
    bool MixedLineBreaks() const;
    // File > Recent files: opened as File > Open opens it.
    void OpenRecentFile(const FilePath &path);
    // Puts the document's file at the front of the recent files, with its
    // page, caret and first visible line.
    void RememberDocument();
    bool SaveDocument(const FilePath &path);
    bool SaveDocument(const QString &path);
    bool SaveDocumentAs();
    bool SaveCurrent();
    // The window's caption: the document's name, after a "*" while it has
    // unsaved changes ("*Text01.txt - Quillery"). The application's title,
    // which names print jobs, never carries the mark.
    void UpdateTitle();
    // Brings the caption's "*" in step with the modified flag; cheap, called
    // on every change of the text.
    void UpdateModifiedMark();
    // File > Open: the open dialog, then the document it names.
    void OpenWithDialog();
    // Opens the document named on this command line (the arguments as the
    // process received them, the program path first), if any, and puts the
    // caret on the line and column it names.
    void OpenCommandLineDocument(const QStringList &arguments);
    // A file dropped on the window: opened as File > Open opens it.
    void OpenDroppedFile(const QString &path);

    // Save is offered: the text changed, or it has no file of its own yet.
    bool CanSave() const;
    // Tells the user that a command was refused for want of memory and the
    // text is as it was.
    void SayOutOfMemory() const;

private:
    TApplication &application_;
    QMainWindow &window_;
    TRichEditEx &editor_;
    const TUiStrings &strings_;
    TSettingsRecord &settings_;
    // The file code page was chosen for the file or recognised in it, and is
    // remembered with it; a file merely read as Windows-1251 keeps none, so
    // that it is recognised afresh next time.
    bool pageKept_ = false;
    // The document's file was opened while a copy from a cut save of it was
    // kept, undecided: a save asks before the copy goes.
    bool cutKept_ = false;
    const TFileCodePage *newTextPage_ = &Windows1251Page();
    // The listener on the text that waits for the first Russian letter in an
    // ASCII file (-1: none).
    int asciiWatch_ = -1;
    bool asciiTold_ = false;
    // The fingerprint the last load took of the text as it read it, if it did.
    std::optional<uint64_t> loadedFingerprint_;
    // Whether the caption shows the "*" now.
    bool markShown_ = false;

    void changed() const;
    void pageChanged() const;
    // The document takes the page of new text (and its encoding).
    void takeNewTextPage();
    void watchAsciiFile(bool on);
    bool saveRefused(const TUnfit &unfit);
    // Asks before a file that exists at path is replaced; true when there is
    // none or the user said yes.
    bool confirmReplace(const FilePath &path);
    // The text written to path, after the question about a file changed on disk.
    bool saveTo(const FilePath &path);
    void restoreView(const TRecentFile &file);
    bool load(const FilePath &path, const TFileCodePage *page, bool fallBack);
    // Opens the file as File > Open does, and remembers its folder.
    void openAndRemember(const FilePath &path);
};
