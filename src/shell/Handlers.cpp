// The handlers that hand their work to the object that owns it: the
// document session, the status panels, the language, conversions, search,
// printing and links.

#include "shell/MainForm.h"

#include "convert/Conversions.h"
#include "codepage/Convert.h"
#include "codepage/Utf8.h"
#include "convert/AsciiFileBar.h"
#include "convert/Utf8OfferBar.h"
#include "document/DocumentSession.h"
#include "document/FilePageMenus.h"
#include "document/StatusPanels.h"
#include "platform/ActionList.h"
#include "platform/Application.h"
#include "platform/FindReplaceDialog.h"
#include "platform/StatusBar.h"
#include "editor/RichEditEx.h"
#include "print/Printing.h"
#include "search/Search.h"
#include "spell/Spelling.h"

#include <QCoreApplication>

#include <new>

// ---- documents and status bar -------------------------------------------------

void TForm1::FileNewExecute() { Document->NewDocument(); }

void TForm1::FileOpenExecute() { Document->OpenWithDialog(); }

void TForm1::FileSaveExecute() { Document->SaveCurrent(); }

void TForm1::FileSaveAsExecute() { Document->SaveDocumentAs(); }

void TForm1::RichEditChange() {
    StatusPanels->TextChanged();
    // Save stays available for a document that has no file of its own yet.
    FileSave->SetEnabled(Document->CanSave());
    Document->UpdateModifiedMark();
    Search->TextChanged();
}

void TForm1::RichEditSelectionChange() { StatusPanels->SelectionChanged(); }

// ---- language -------------------------------------------------------------------

void TForm1::ViewLanguageExecute() {
    Language.ChooseLanguageFile();
    StatusPanels->FilePageChanged(*Document->FilePage);
    // A bar showing speaks the new language.
    Conversions->Retranslate();
}

// ---- conversions ----------------------------------------------------------------

void TForm1::EditChangeCaseExecute() {
    if (CForm)
        Conversions->ChangeCase(*CForm);
}

void TForm1::EditConvertToWinExecute() { Conversions->ConvertSelectionOrText(DosToWin); }
void TForm1::EditConvertToDosExecute() { Conversions->ConvertSelectionOrText(WinToDos); }
void TForm1::EditConvertTo8Execute() { Conversions->ConvertSelectionOrText(WinToKoi); }
void TForm1::EditConvert8ToWinExecute() { Conversions->ConvertSelectionOrText(KoiToWin); }
void TForm1::EditConvertUtf8ToWinExecute() { Conversions->ConvertSelectionOrText(Utf8ToWin); }
void TForm1::EditConvertToUtf8Execute() { Conversions->ConvertSelectionOrText(WinToUtf8); }
void TForm1::EditConvertDetectExecute() { Conversions->Detect(); }
void TForm1::EditConvertRepairExecute() { Conversions->RepairGarbled(); }
void TForm1::EditConvertLayoutExecute() { Conversions->SwitchKeyboardLayout(); }
void TForm1::EditConvertTranslitExecute() { Conversions->Transliterate(); }

// ---- search and navigation --------------------------------------------------------

void TForm1::SearchFindExecute() { FindDialog1->execute(); }

void TForm1::SearchReplaceExecute() { ReplaceDialog1->execute(); }

void TForm1::SearchNextR() { SearchNextExecute(FindDialog1); }

void TForm1::SearchPreviousR() { Search->FindPrevious(*FindDialog1); }

void TForm1::FindDialog1Find() { SearchNextExecute(FindDialog1); }

void TForm1::FindDialog1Show() {
    RichEdit->SetHideSelection(false);
    if (auto *dialog = qobject_cast<TFindDialog *>(sender()))
        Search->DialogShown(*dialog);
}

void TForm1::FindDialog1Close() {
    RichEdit->SetHideSelection(true);
    if (auto *dialog = qobject_cast<TFindDialog *>(sender()))
        Search->DialogClosed(*dialog);
}

void TForm1::SearchNextExecute(TFindDialog *dialog) { Search->FindNext(*dialog); }

void TForm1::ReplaceDialog1Replace(bool all) {
    // The dialog's buttons are no actions: a replacement refused for want
    // of memory is told here.
    try {
        Search->Replace(all);
    } catch (const std::bad_alloc &) {
        OutOfMemory();
    }
}

void TForm1::OutOfMemory() { Document->SayOutOfMemory(); }

void TForm1::SearchGoToPositionExecute() {
    if (GoForm)
        Search->GoToPosition(*GoForm);
}

void TForm1::StatusBarDblClick() {
    // Only the caret-position panel, the first 80 pixels, opens Go to position.
    if (StatusBar->mapFromGlobal(CursorPos()).x() < 80)
        SearchGoToPositionExecute();
}

// ---- printing and links -----------------------------------------------------------

void TForm1::FilePrintExecute() { Printing->Print(); }

void TForm1::FilePrintPreviewExecute() { Printing->PrintPreview(); }

void TForm1::FileNewWindowExecute() {
    // The executable's own path, not a name looked up in PATH: the same
    // copy, with its own settings and language files. With no document
    // named, the new window starts untitled.
    if (!StartDetached(QCoreApplication::applicationFilePath(), {}))
        Application.MessageBox(UiStrings.str("can't start window"), UiStrings.str("error"), mb::Ok | mb::IconError);
}

void TForm1::FilePageSetupExecute() {
    if (PSForm)
        Printing->PageSetup(*PSForm);
}

void TForm1::RichEditLinkClick(int start, int length) { Printing->LinkClick(start, length); }

void TForm1::SetUrlDetection(bool on) {
    // Only the view changes; the text, the selection, the modified flag and
    // the undo history stay as they are.
    RichEdit->SetUrlDetection(on);
    Spelling->LinkDetectionChanged();
}

void TForm1::StatusBarPanelClick(int index, QPoint globalPos) {
    if (index == TStatusPanels::FilePage)
        FilePageMenus->PopupPageMenu(globalPos);
    else if (index == TStatusPanels::LineBreaks)
        FilePageMenus->PopupLineBreaksMenu(globalPos);
}
