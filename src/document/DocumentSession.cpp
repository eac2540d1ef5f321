// The document's life: New, Open, Save, Save As and the save question.

#include "document/DocumentSession.h"

#include "document/UntitledName.h"
#include "lang/UiStrings.h"
#include "platform/Application.h"
#include "platform/FileNames.h"
#include "platform/LongWork.h"
#include "platform/ProgramOptions.h"
#include "platform/SafeSave.h"
#include "platform/editor/RichEditEx.h"
#include "recovery/DocumentRecovery.h"
#include "search/GoToPosition.h"
#include "settings/SettingsRecord.h"

#include <QCoreApplication>
#include <QMainWindow>

#include <algorithm>
#include <exception>

namespace {

// A message names the path after a blank and ends with "." or "?".
QString messageText(const QString &text, const QString &path, QChar end) {
    return text + QLatin1Char(' ') + path + end;
}

// A failure message, with the system's reason on a line of its own.
QString failureText(const QString &text, const QString &path, const QString &reason) {
    const QString message = messageText(text, path, QLatin1Char('.'));
    return reason.isEmpty() ? message : message + QLatin1Char('\n') + reason;
}

// A save that rewrote the file in place and was cut short (the program was
// killed) left a copy of the file as it was before: offer it back.
void offerPendingBackup(TApplication &application, const TUiStrings &strings, const QString &path) {
    if (!PendingBackup(path))
        return;
    const QString question =
        QStringLiteral("The last save of %1 did not finish, so the file may be incomplete. A copy of the file "
                       "as it was before that save was kept.\n\nPut that copy back? (No keeps the file as it is "
                       "and deletes the copy.)")
            .arg(path);
    if (application.MessageBox(question, strings.str("warning"), mb::YesNo | mb::IconQuestion) != mb::IdYes) {
        DiscardBackup(path);
        return;
    }
    try {
        RestoreBackup(path);
    } catch (const EFileError &e) { // the copy stays for another time
        application.MessageBox(failureText(strings.str("can't save"), path, QString::fromStdString(e.what())),
                               strings.str("error"), mb::Ok | mb::IconError);
    }
}

} // namespace

TDocumentSession::TDocumentSession(TApplication &application, QMainWindow &window, TRichEditEx &editor,
                                   const TUiStrings &strings, TSettingsRecord &settings)
    : application_(application), window_(window), editor_(editor), strings_(strings), settings_(settings) {
    OpenDialog.filter = SaveDialog.filter = QCoreApplication::translate(
        "TDocumentSession", "Text Files (*.txt)|*.txt|Language Files (*.lng)|*.lng|All Files (*.*)|*.*");
    Recovery = std::make_unique<TDocumentRecovery>(application, window, editor);
    Recovery->OnOpenFile = [this](const QString &path) { return OpenDocument(path); };
    Recovery->OnNewDocument = [this] {
        NewDocument();
        return IsUntitled && !editor_.Modified() && editor_.GetTextLen() == 0;
    };
    Recovery->OnChange = [this] { changed(); };
}

TDocumentSession::~TDocumentSession() = default;

void TDocumentSession::changed() const {
    if (OnChange)
        OnChange();
}

void TDocumentSession::ApplySettings() {
    SaveDialog.filterIndex = settings_.SaveFilterIndex;
    OpenDialog.filterIndex = settings_.OpenFilterIndex;
}

bool TDocumentSession::CanSave() const { return editor_.Modified() || IsUntitled; }

bool TDocumentSession::CloseDocument() {
    if (editor_.Modified()) {
        const int answer = application_.MessageBox(
            messageText(strings_.str("save changes"), CurrentFileName, QLatin1Char('?')), strings_.str("warning"),
            mb::YesNoCancel | mb::IconQuestion);
        if (answer == mb::IdCancel)
            return false;
        // A failed or cancelled save must not throw the text away.
        if (answer == mb::IdYes && !SaveCurrent())
            return false;
    }
    Recovery->DocumentClosed();
    editor_.Clear();
    editor_.SetLineBreakStyle(LineBreak::CrLf); // the style of a document of our own
    editor_.SetModified(false);
    editor_.ClearUndo();
    editor_.SetTextLimit(TRichEdit::MaxTextLimit);
    if (OnClose)
        OnClose();
    changed();
    return true;
}

void TDocumentSession::NewDocument() {
    if (!CloseDocument())
        return;
    const QString dir = GetPath(settings_.LastDir);
    IsUntitled = true;
    CurrentFileName = dir + UntitledName(dir);
    Recovery->DocumentNew(CurrentFileName);
    UpdateTitle();
    changed();
}

bool TDocumentSession::OpenDocument(const QString &path) {
    if (!CloseDocument())
        return false;
    offerPendingBackup(application_, strings_, path);
    bool loaded = true;
    QString reason; // the system's, for a file error
    {
        TLongWork work(&window_);
        editor_.OnProgress = work.Reporter();
        try {
            editor_.LoadFromFile(path);
        } catch (const EFileError &e) {
            loaded = false;
            reason = QString::fromStdString(e.what());
        } catch (const std::exception &) { // no memory for a huge file
            loaded = false;
        }
        editor_.OnProgress = nullptr;
    }
    if (!loaded)
        editor_.Clear();
    CurrentFileName = path;
    IsUntitled = !loaded;
    editor_.SetModified(false);
    changed();
    UpdateTitle();
    if (!loaded)
        Recovery->DocumentNew(CurrentFileName);
    else
        Recovery->DocumentOpened(CurrentFileName);
    if (!loaded) {
        application_.MessageBox(failureText(strings_.str("can't open"), CurrentFileName, reason),
                                strings_.str("error"), mb::Ok | mb::IconError);
        return false;
    }
    if (OnOpen)
        OnOpen();
    return true;
}

bool TDocumentSession::SaveDocument(const QString &path) {
    if (!Recovery->ConfirmSave(path))
        return false;
    try {
        TLongWork work(&window_);
        editor_.OnProgress = work.Reporter();
        editor_.SaveToFile(path);
        editor_.OnProgress = nullptr;
    } catch (const std::exception &e) {
        editor_.OnProgress = nullptr;
        // The reason of a file error is the system's ("No space left on
        // device"); anything else (no memory) has none to show.
        const bool fileError = dynamic_cast<const EFileError *>(&e) != nullptr;
        application_.MessageBox(
            failureText(strings_.str("can't save"), path, fileError ? QString::fromStdString(e.what()) : QString()),
            strings_.str("error"), mb::Ok | mb::IconError);
        return false;
    }
    IsUntitled = false;
    editor_.SetModified(false);
    CurrentFileName = path;
    Recovery->DocumentSaved(path);
    UpdateTitle();
    changed();
    return true;
}

bool TDocumentSession::SaveDocumentAs() {
    SaveDialog.fileName = ExtractFileName(CurrentFileName);
    SaveDialog.initialDir = ExtractFilePath(CurrentFileName);
    if (!application_.dialogs().SaveFile(&window_, SaveDialog))
        return false;
    const QString path = ApplySaveExtension(SaveDialog.fileName, SaveDialog.filterIndex);
    // Remembered even when the write below fails.
    settings_.SaveFilterIndex = static_cast<std::uint8_t>(SaveDialog.filterIndex);
    SetPath(settings_.LastDir, ExtractFilePath(path));
    return SaveDocument(path);
}

bool TDocumentSession::SaveCurrent() { return IsUntitled ? SaveDocumentAs() : SaveDocument(CurrentFileName); }

void TDocumentSession::UpdateTitle() {
    application_.Title = ExtractFileName(ExpandFileName(CurrentFileName)) + QStringLiteral(" - Quillery");
    // "[*]" in a window title is Qt's modified-marker placeholder; doubled,
    // it shows as written, so a file name that holds it is shown whole.
    QString caption = application_.Title;
    caption.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    window_.setWindowTitle(caption);
}

void TDocumentSession::OpenWithDialog() {
    OpenDialog.initialDir = GetPath(settings_.LastDir);
    // A full path left from the last use would take the dialog to that
    // file's folder instead.
    OpenDialog.fileName.clear();
    if (!application_.dialogs().OpenFile(&window_, OpenDialog))
        return;
    const QString path = OpenDialog.fileName;
    OpenDocument(path);
    // Remembered whatever became of the document: cancelled or failed too.
    SetPath(settings_.LastDir, ExtractFilePath(path));
    settings_.OpenFilterIndex = static_cast<std::uint8_t>(OpenDialog.filterIndex);
}

void TDocumentSession::OpenCommandLineDocument(const QStringList &arguments) {
    const TProgramOptions options = ParseProgramOptions(arguments);
    if (options.document.isEmpty() || !OpenDocument(options.document))
        return;
    if (options.line <= 0 && options.column <= 0)
        return;
    // Brought into the text as Go to position brings a typed place.
    const int line = ClampGoToValue(std::max(options.line, 1)) - 1;
    const int column = ClampGoToValue(std::max(options.column, 1));
    editor_.SetSelStart(GoToPosition(editor_.LineIndex(line), editor_.LineLength(line), column, editor_.GetTextLen()));
}

void TDocumentSession::OpenDroppedFile(const QString &path) {
    OpenDocument(path);
    // Remembered as File > Open remembers its folder.
    SetPath(settings_.LastDir, ExtractFilePath(path));
}
