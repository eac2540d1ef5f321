// The document's life: New, Open, Save, Save As and the save question.

#include "shell/Main.h"


#include "document/UntitledName.h"
#include "platform/Application.h"
#include "platform/CommandLine.h"
#include "platform/FileNames.h"
#include "platform/LongWork.h"
#include "platform/SafeSave.h"
#include "platform/editor/RichEditEx.h"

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

bool TForm1::CloseDocument() {
    if (RichEdit->Modified()) {
        const int answer = Application.MessageBox(
            messageText(UiStrings.str("save changes"), CurrentFileName, QLatin1Char('?')),
            UiStrings.str("warning"), mb::YesNoCancel | mb::IconQuestion);
        if (answer == mb::IdCancel)
            return false;
        // A failed or cancelled save must not throw the text away.
        if (answer == mb::IdYes && !SaveCurrent())
            return false;
    }
    RichEdit->Clear();
    RichEdit->SetLineBreakStyle(LineBreak::CrLf); // the style of a document of our own
    RichEdit->SetModified(false);
    RichEdit->ClearUndo();
    RichEdit->SetTextLimit(TRichEdit::MaxTextLimit);
    HideCodePageBar();
    RichEditChange();
    return true;
}

void TForm1::NewDocument() {
    if (!CloseDocument())
        return;
    const QString dir = GetPath(Settings.LastDir);
    IsUntitled = true;
    CurrentFileName = dir + UntitledName(dir);
    UpdateTitle();
    RichEditChange();
}

bool TForm1::OpenDocument(const QString &path) {
    if (!CloseDocument())
        return false;
    offerPendingBackup(Application, UiStrings, path);
    bool loaded = true;
    QString reason; // the system's, for a file error
    {
        TLongWork work(this);
        RichEdit->OnProgress = work.Reporter();
        try {
            RichEdit->LoadFromFile(path);
        } catch (const EFileError &e) {
            loaded = false;
            reason = QString::fromStdString(e.what());
        } catch (const std::exception &) { // no memory for a huge file
            loaded = false;
        }
        RichEdit->OnProgress = nullptr;
    }
    if (!loaded)
        RichEdit->Clear();
    CurrentFileName = path;
    IsUntitled = !loaded;
    RichEdit->SetModified(false);
    RichEditChange();
    UpdateTitle();
    if (!loaded) {
        Application.MessageBox(failureText(UiStrings.str("can't open"), CurrentFileName, reason),
                               UiStrings.str("error"), mb::Ok | mb::IconError);
        return false;
    }
    OfferCodePageConversion();
    return true;
}

bool TForm1::SaveDocument(const QString &path) {
    try {
        TLongWork work(this);
        RichEdit->OnProgress = work.Reporter();
        RichEdit->SaveToFile(path);
        RichEdit->OnProgress = nullptr;
    } catch (const std::exception &e) {
        RichEdit->OnProgress = nullptr;
        // The reason of a file error is the system's ("No space left on
        // device"); anything else (no memory) has none to show.
        const bool fileError = dynamic_cast<const EFileError *>(&e) != nullptr;
        Application.MessageBox(failureText(UiStrings.str("can't save"), path,
                                           fileError ? QString::fromStdString(e.what()) : QString()),
                               UiStrings.str("error"), mb::Ok | mb::IconError);
        return false;
    }
    IsUntitled = false;
    RichEdit->SetModified(false);
    CurrentFileName = path;
    UpdateTitle();
    RichEditChange();
    return true;
}

bool TForm1::SaveDocumentAs() {
    SaveDialog.fileName = ExtractFileName(CurrentFileName);
    SaveDialog.initialDir = ExtractFilePath(CurrentFileName);
    if (!Application.dialogs().SaveFile(this, SaveDialog))
        return false;
    const QString path = ApplySaveExtension(SaveDialog.fileName, SaveDialog.filterIndex);
    // Remembered even when the write below fails.
    Settings.SaveFilterIndex = static_cast<std::uint8_t>(SaveDialog.filterIndex);
    SetPath(Settings.LastDir, ExtractFilePath(path));
    return SaveDocument(path);
}

bool TForm1::SaveCurrent() { return IsUntitled ? SaveDocumentAs() : SaveDocument(CurrentFileName); }

void TForm1::UpdateTitle() {
    Application.Title = ExtractFileName(ExpandFileName(CurrentFileName)) + QStringLiteral(" - Quillery");
    // "[*]" in a window title is Qt's modified-marker placeholder; doubled,
    // it shows as written, so a file name that holds it is shown whole.
    QString caption = Application.Title;
    caption.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(caption);
}

void TForm1::FileNewExecute() { NewDocument(); }

void TForm1::FileOpenExecute() {
    OpenDialog.initialDir = GetPath(Settings.LastDir);
    // A full path left from the last use would take the dialog to that
    // file's folder instead.
    OpenDialog.fileName.clear();
    if (!Application.dialogs().OpenFile(this, OpenDialog))
        return;
    const QString path = OpenDialog.fileName;
    OpenDocument(path);
    // Remembered whatever became of the document: cancelled or failed too.
    SetPath(Settings.LastDir, ExtractFilePath(path));
    Settings.OpenFilterIndex = static_cast<std::uint8_t>(OpenDialog.filterIndex);
}

void TForm1::FileSaveExecute() { SaveCurrent(); }

void TForm1::FileSaveAsExecute() { SaveDocumentAs(); }

void TForm1::OpenCommandLineDocument() {
    const QString path = CommandLineDocument(RawCommandLine(Arguments));
    if (!path.isEmpty())
        OpenDocument(path);
}
