// The document's life: New, Open, Save, Save As and the save question.

#include "shell/Main.h"


#include "document/UntitledName.h"
#include "platform/Application.h"
#include "platform/CommandLine.h"
#include "platform/FileNames.h"
#include "platform/LongWork.h"
#include "platform/editor/RichEditEx.h"

#include <exception>

namespace {

// A message names the path after a blank and ends with "." or "?".
QString messageText(const QString &text, const QString &path, QChar end) {
    return text + QLatin1Char(' ') + path + end;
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
    bool loaded = true;
    {
        TLongWork work(this);
        RichEdit->OnProgress = work.Reporter();
        try {
            RichEdit->LoadFromFile(path);
        } catch (const std::exception &) { // EFileError, or no memory for a huge file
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
        Application.MessageBox(messageText(UiStrings.str("can't open"), CurrentFileName, QLatin1Char('.')),
                               UiStrings.str("error"), mb::Ok | mb::IconError);
        return false;
    }
    return true;
}

bool TForm1::SaveDocument(const QString &path) {
    try {
        TLongWork work(this);
        RichEdit->SaveToFile(path);
    } catch (const std::exception &) {
        Application.MessageBox(messageText(UiStrings.str("can't save"), path, QLatin1Char('.')),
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
