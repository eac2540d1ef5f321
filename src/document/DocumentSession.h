#pragma once
// The document session: the document the window edits, its file's name, and
// the File commands' rounds (New, Open, Save, Save As, the save question).
// It owns the open and save dialogs' state and tells the window what happened
// through the hooks the window sets.

#include "platform/Dialogs.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QMainWindow;
class TApplication;
class TDocumentRecovery;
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

    // The document's file, or for an untitled document the name it proposes.
    QString CurrentFileName;
    bool IsUntitled = false;
    TFileDialogState OpenDialog, SaveDialog;
    // The open document's recovery journal, the watch on its file and the
    // bar that tells of both.
    std::unique_ptr<TDocumentRecovery> Recovery;

    // ---- hooks the window sets ---------------------------------------------------
    // The text, the modified flag or the file name changed: the status bar and
    // Save follow.
    std::function<void()> OnChange;
    // The text was closed: what was shown about it goes.
    std::function<void()> OnClose;
    // A file was opened into the editor.
    std::function<void()> OnOpen;

    // Takes the dialogs' filter indexes from the settings.
    void ApplySettings();

    // Asks whether to save a modified text; false when the user cancelled
    // or the save failed (the text stays). Otherwise empties the editor.
    bool CloseDocument();
    void NewDocument();
    bool OpenDocument(const QString &path);
    bool SaveDocument(const QString &path);
    bool SaveDocumentAs();
    bool SaveCurrent();
    void UpdateTitle();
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

private:
    TApplication &application_;
    QMainWindow &window_;
    TRichEditEx &editor_;
    const TUiStrings &strings_;
    TSettingsRecord &settings_;

    void changed() const;
};
