// Loading the settings at start and writing them at close.

#include "shell/Main.h"

#include "document/DocumentSession.h"
#include "platform/ActionList.h"
#include "platform/Cp1251.h"
#include "platform/StatusBar.h"
#include "platform/editor/RichEditEx.h"
#include "settings/WindowPlacement.h"

#include <QToolBar>

namespace {

// Face names are Windows-1251 bytes in the file, as the fonts of the systems
// the settings come from are named; a name the code page cannot hold is
// stored with "?" in place of the missing characters, and the font matcher
// then falls back as for any missing face.
void fontFromRecord(TFont &font, const TFontRecord &record) {
    font.Name = cp1251::decode(GetShortString(record.Name));
    font.Color = record.Color;
    font.Charset = record.Charset;
    // Sizes are kept as stored; TFont bounds only what it hands to Qt.
    font.Size = record.Size;
    font.Style = record.Style;
}

void fontToRecord(TFontRecord &record, const TFont &font) {
    SetShortString(record.Name, cp1251::encode(font.Name));
    record.Color = font.Color;
    record.Size = font.Size;
    record.Charset = font.Charset;
    record.Style = font.Style;
}

} // namespace

void TForm1::LoadSettings() {
    LoadSettingsRecord(Settings, SettingsFilePath(ExeDir), ExeDir);

    fontFromRecord(*WindowsTextFont, Settings.WindowsFont);
    fontFromRecord(*DosTextFont, Settings.DosFont);
    ApplyEditorFont();

    ViewWordWrap->SetChecked(Settings.WordWrap != 0);
    RichEdit->SetWordWrap(ViewWordWrap->Checked());

    Document->ApplySettings();

    ViewButtons->SetChecked(Settings.ShowToolBar != 0);
    ViewStatusBar->SetChecked(Settings.ShowStatusBar != 0);

    SetUrlDetection(Settings.UrlDetection != 0);
    ViewURL->SetChecked(Settings.UrlDetection != 0);

    StatusBar->setVisible(ViewStatusBar->Checked());
    ToolBar1->setVisible(ViewButtons->Checked());

    if (!Placement)
        Placement = new TWindowPlacement(*this);
    Placement->apply(
        BoundPlacement(Settings.WindowTop, Settings.WindowLeft, Settings.WindowWidth, Settings.WindowHeight));
    if (Settings.Maximized)
        setWindowState(windowState() | Qt::WindowMaximized);

    const QString langFile = GetPath(Settings.LangFile);
    if (!langFile.isEmpty())
        LoadLanguageFile(GetPath(Settings.LangDir) + langFile);
}

void TForm1::SaveSettings() {
    fontToRecord(Settings.WindowsFont, *WindowsTextFont);
    fontToRecord(Settings.DosFont, *DosTextFont);

    Settings.WordWrap = RichEdit->WordWrap() ? 1 : 0;
    Settings.ShowToolBar = ViewButtons->Checked() ? 1 : 0;
    Settings.ShowStatusBar = ViewStatusBar->Checked() ? 1 : 0;
    Settings.UrlDetection = ViewURL->Checked() ? 1 : 0;

    // A maximised window keeps the placement it was restored from at start.
    const bool maximized = isMaximized();
    if (!maximized && Placement) {
        const QRect outer = Placement->outer();
        Settings.WindowTop = outer.top();
        Settings.WindowLeft = outer.left();
        Settings.WindowWidth = outer.width();
        Settings.WindowHeight = outer.height();
    }
    Settings.Maximized = maximized ? 1 : 0;

    // Nothing to tell the user when this fails: the old file stays whole.
    WriteSettingsFile(Settings, SettingsFilePath(ExeDir));
}
