// View switches, the two display fonts, Exit and About.

#include "shell/MainForm.h"

#include "document/StatusPanels.h"

#include "document/DocumentSession.h"

#include "platform/ActionList.h"
#include "platform/Application.h"
#include "platform/StatusBar.h"
#include "editor/RichEditEx.h"
#include "editor/Zoom.h"

#include <QFontInfo>
#include <QToolBar>

// The check mark is the state itself: it is flipped first and then read back, so the editor
// receives the new value. The other switches here keep the same order.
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
    // Saved at once under its own key, from the value the document now holds.
    SettingsStore.Ini.SetBool(QStringLiteral("View/RecognisePages"), Document->RecognisePages);
}

void TForm1::ViewShowBlanksExecute() {
    ViewShowBlanks->SetChecked(!ViewShowBlanks->Checked());
    RichEdit->SetShowBlanks(ViewShowBlanks->Checked());
    SettingsStore.Ini.SetBool(QStringLiteral("View/ShowBlanks"), ViewShowBlanks->Checked());
}

// The mark on ViewFont1 alone decides between the two fonts, so callers must set the marks before
// calling. The same flag goes to toQFont, and the text colour is set separately because a QFont
// carries none.
void TForm1::applyEditorFont() {
    const bool first = ViewFont1->Checked();
    const TFont &font = first ? *WindowsTextFont : *DosTextFont;
    RichEdit->setFont(font.toQFont(first));
    RichEdit->SetTextColor(font.color());
}

// Both marks are written from one flag, so exactly one of the two fonts is selected.
void TForm1::selectFont(bool first) {
    ViewFont1->SetChecked(first);
    ViewFont2->SetChecked(!first);
    applyEditorFont();
    // A selection collapses to a caret at its start.
    RichEdit->SetSelStart(RichEdit->SelStart());
}

void TForm1::Windowstext1Click() { selectFont(true); }

void TForm1::ViewFont2Execute() { selectFont(false); }

// Works with three fonts: the stored one, the one offered to the dialog and the one chosen. The
// choice is compared with what was offered, not with what is stored, so a substituted face does
// not count as a change by the user.
void TForm1::changeFont(TFont &font, TAction *selectedWhen) {
    // The stored name may be a face this system lacks and shows another in
    // its place; the dialog starts from the face and the style the editor
    // shows, and from the colour of its text.
    const QFont stored = font.toQFont(&font == WindowsTextFont.get());
    // QFontInfo describes the font the system really uses, where QFont only repeats what was asked
    // for.
    const QFontInfo shown(stored);
    QFont offered = stored;
    offered.setFamily(shown.family());
    offered.setStyleName(shown.styleName());
    // The dialog takes its starting values from these two variables and leaves the result in them;
    // when it is cancelled nothing has been stored yet.
    QFont chosen = offered;
    QColor colour = font.color();
    if (!Application.dialogs().ChooseFont(this, chosen, colour))
        return;
    // What the user left as it was stays as it was stored: the name of a
    // face shown by another, a system colour.
    const auto same = [](const QFont &a, const QFont &b) {
        return a.family() == b.family() && a.styleName() == b.styleName() && a.pointSize() == b.pointSize() &&
               a.underline() == b.underline() && a.strikeOut() == b.strikeOut();
    };
    if (!same(chosen, offered)) {
        // With stored face A shown as B, raising only the size from 10 to 12 gives a choice that
        // names B; the saved name then puts A back while the new size stays.
        const QString name = font.Name;
        font.assignFrom(chosen);
        if (chosen.family() == shown.family())
            font.Name = name;
    }
    if (colour != font.color())
        font.Color = TFont::valueFromColor(colour);
    // A font that is not on display is only stored; selectFont applies it later.
    if (selectedWhen->Checked())
        applyEditorFont(); // the selection stays
}

void TForm1::ViewChangeFont1Execute() { changeFont(*WindowsTextFont, ViewFont1); }

void TForm1::ViewChangeFont2Execute() { changeFont(*DosTextFont, ViewFont2); }

void TForm1::ViewLineNumbersExecute() {
    ViewLineNumbers->SetChecked(!ViewLineNumbers->Checked());
    RichEdit->SetLineNumbers(ViewLineNumbers->Checked());
    SettingsStore.Ini.SetBool(QStringLiteral("View/LineNumbers"), ViewLineNumbers->Checked());
}

void TForm1::ViewCurrentLineExecute() {
    ViewCurrentLine->SetChecked(!ViewCurrentLine->Checked());
    RichEdit->SetHighlightCurrentLine(ViewCurrentLine->Checked());
    SettingsStore.Ini.SetBool(QStringLiteral("View/HighlightCurrentLine"), ViewCurrentLine->Checked());
}

void TForm1::ViewZoomInExecute() {
    RichEdit->SetZoomPercent(ZoomIn(RichEdit->ZoomPercent()));
    zoomChanged();
}

void TForm1::ViewZoomOutExecute() {
    RichEdit->SetZoomPercent(ZoomOut(RichEdit->ZoomPercent()));
    zoomChanged();
}

void TForm1::ViewZoomNormalExecute() {
    RichEdit->SetZoomPercent(100);
    zoomChanged();
}

// The percentage is read back from the editor, so the status bar and the settings get the value it
// really holds.
void TForm1::zoomChanged() {
    StatusPanels->ZoomChanged(RichEdit->ZoomPercent());
    SettingsStore.Ini.SetInt(QStringLiteral("View/Zoom"), RichEdit->ZoomPercent());
}

// Goes through the window's close event, which can refuse to close.
void TForm1::FileExitExecute() { close(); }
