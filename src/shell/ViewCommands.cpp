// View switches, the two display fonts, Exit and About.

#include "shell/MainForm.h"

#include "document/DocumentSession.h"

#include "platform/ActionList.h"
#include "platform/Application.h"
#include "platform/StatusBar.h"
#include "platform/editor/RichEditEx.h"

#include <QFontInfo>
#include <QToolBar>

void TForm1::ViewWordWrapExecute() {
    ViewWordWrap->SetChecked(!ViewWordWrap->Checked());
    RichEdit->SetWordWrap(ViewWordWrap->Checked());
}

void TForm1::ViewStatusBarExecute() {
    ViewStatusBar->SetChecked(!ViewStatusBar->Checked());
    StatusBar->setVisible(ViewStatusBar->Checked());
}

void TForm1::ViewButtonsExecute() {
    ViewButtons->SetChecked(!ViewButtons->Checked());
    ToolBar1->setVisible(ViewButtons->Checked());
}

void TForm1::ViewURLExecute() {
    ViewURL->SetChecked(!ViewURL->Checked());
    SetUrlDetection(ViewURL->Checked());
}

void TForm1::ViewRecognisePagesExecute() {
    ViewRecognisePages->SetChecked(!ViewRecognisePages->Checked());
    Document->RecognisePages = ViewRecognisePages->Checked();
    SettingsStore.Ini.SetBool(QStringLiteral("View/RecognisePages"), Document->RecognisePages);
}

void TForm1::ViewShowBlanksExecute() {
    ViewShowBlanks->SetChecked(!ViewShowBlanks->Checked());
    RichEdit->SetShowBlanks(ViewShowBlanks->Checked());
    SettingsStore.Ini.SetBool(QStringLiteral("View/ShowBlanks"), ViewShowBlanks->Checked());
}

void TForm1::applyEditorFont() {
    const bool first = ViewFont1->Checked();
    const TFont &font = first ? *WindowsTextFont : *DosTextFont;
    RichEdit->setFont(font.toQFont(first));
    RichEdit->SetTextColor(font.color());
}

void TForm1::selectFont(bool first) {
    ViewFont1->SetChecked(first);
    ViewFont2->SetChecked(!first);
    applyEditorFont();
    // A selection collapses to a caret at its start.
    RichEdit->SetSelStart(RichEdit->SelStart());
}

void TForm1::Windowstext1Click() { selectFont(true); }

void TForm1::ViewFont2Execute() { selectFont(false); }

void TForm1::changeFont(TFont &font, TAction *selectedWhen) {
    QFont chosen = font.toQFont(&font == WindowsTextFont.get());
    // The stored name may be a face this system lacks and shows another in
    // its place; the dialog starts from the face the editor shows.
    const QFontInfo shown(chosen);
    chosen.setFamily(shown.family());
    if (!Application.dialogs().ChooseFont(this, chosen))
        return;
    font.assignFrom(chosen);
    if (selectedWhen->Checked())
        applyEditorFont(); // the selection stays
}

void TForm1::ViewChangeFont1Execute() { changeFont(*WindowsTextFont, ViewFont1); }

void TForm1::ViewChangeFont2Execute() { changeFont(*DosTextFont, ViewFont2); }

void TForm1::FileExitExecute() { close(); }
