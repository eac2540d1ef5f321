// The settings record applied to the window at start and taken from it at
// close: the display fonts, the view switches and the window's place.

#include "shell/MainForm.h"

#include "document/DocumentSession.h"
#include "document/StatusPanels.h"
#include "platform/ActionList.h"
#include "platform/FindReplaceDialog.h"
#include "platform/StatusBar.h"
#include "editor/RichEditEx.h"
#include "editor/Zoom.h"
#include "settings/FontRecord.h"
#include "settings/WindowPlacement.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QToolBar>

void TForm1::LoadSettings() {
    // A first start: no settings file at all (not one that is unreadable).
    const bool firstStart = !QFileInfo::exists(SettingsStore.FilePath());
    const bool stored = SettingsStore.Load();

    FontFromRecord(*WindowsTextFont, Settings.WindowsFont);
    FontFromRecord(*DosTextFont, Settings.DosFont);
    applyEditorFont();

    ViewWordWrap->SetChecked(Settings.WordWrap != 0);
    RichEdit->SetWordWrap(ViewWordWrap->Checked());

    Document->ApplySettings();

    ViewButtons->SetChecked(Settings.ShowToolBar != 0);
    ViewStatusBar->SetChecked(Settings.ShowStatusBar != 0);

    SetUrlDetection(Settings.UrlDetection != 0);
    ViewURL->SetChecked(Settings.UrlDetection != 0);

    // The switches the settings record cannot hold, read from their file as
    // it is now, looked at once for all of them.
    const TIniStore::Look look(SettingsStore.Ini);
    Document->RecognisePages = SettingsStore.Ini.Bool(QStringLiteral("View/RecognisePages"), true);
    ViewRecognisePages->SetChecked(Document->RecognisePages);
    // The page of new text: Windows-1251 unless UTF-8 was chosen.
    if (const TFileCodePage *page = FindFileCodePage(
            SettingsStore.Ini.String(QStringLiteral("Document/NewTextPage")).toStdString()))
        Document->SetNewTextPage(*page);
    ViewShowBlanks->SetChecked(SettingsStore.Ini.Bool(QStringLiteral("View/ShowBlanks"), false));
    RichEdit->SetShowBlanks(ViewShowBlanks->Checked());
    ViewLineNumbers->SetChecked(SettingsStore.Ini.Bool(QStringLiteral("View/LineNumbers"), false));
    RichEdit->SetLineNumbers(ViewLineNumbers->Checked());
    ViewCurrentLine->SetChecked(SettingsStore.Ini.Bool(QStringLiteral("View/HighlightCurrentLine"), false));
    RichEdit->SetHighlightCurrentLine(ViewCurrentLine->Checked());
    RichEdit->SetZoomPercent(int(SettingsStore.Ini.Int(QStringLiteral("View/Zoom"), 100, MinZoom, MaxZoom)));
    StatusPanels->ZoomChanged(RichEdit->ZoomPercent());

    // Each dialog's "Wrap around", as it was last left.
    FindDialog1->wrapAroundBox()->setChecked(SettingsStore.Ini.Bool(QStringLiteral("Search/FindWrapAround"), false));
    ReplaceDialog1->wrapAroundBox()->setChecked(
        SettingsStore.Ini.Bool(QStringLiteral("Search/ReplaceWrapAround"), false));

    StatusBar->setVisible(ViewStatusBar->Checked());
    ToolBar1->setVisible(ViewButtons->Checked());

    if (!placement_)
        placement_ = new TWindowPlacement(*this);
    // The frame's thickness as the last run measured it: a window that
    // starts maximised is restored to the size it was closed at.
    const QSize frame(int(SettingsStore.Ini.Int(QStringLiteral("Window/FrameWidth"), 0, 0, MaxFrameThickness)),
                      int(SettingsStore.Ini.Int(QStringLiteral("Window/FrameHeight"), 0, 0, MaxFrameThickness)));
    const QRect recorded =
        BoundPlacement(Settings.WindowTop, Settings.WindowLeft, Settings.WindowWidth, Settings.WindowHeight);
    // A first start opens at a size to work in, not at the record's small
    // default; a stored placement is used as it was left.
    if (firstStart)
        placement_->applyFirst(recorded);
    else
        placement_->apply(recorded, frame);
    if (Settings.Maximized)
        setWindowState(windowState() | Qt::WindowMaximized);

    const QString langFile = GetPath(Settings.LangFile);
    if (!langFile.isEmpty()) {
        Language.LoadLanguageFile(GetPath(Settings.LangDir) + langFile);
    } else if (!stored) {
        // A first start speaks the system's language, as if it were chosen
        // in View > Language, and is remembered so; never again on its own.
        const QString first = SystemLanguageFile(GetPath(Settings.LangDir), locale_);
        if (!first.isEmpty())
            Language.LoadLanguageFile(first);
    }
    StatusPanels->FilePageChanged(*Document->FilePage);
}

void TForm1::SaveSettings() {
    FontToRecord(Settings.WindowsFont, *WindowsTextFont);
    FontToRecord(Settings.DosFont, *DosTextFont);

    Settings.WordWrap = RichEdit->WordWrap() ? 1 : 0;
    Settings.ShowToolBar = ViewButtons->Checked() ? 1 : 0;
    Settings.ShowStatusBar = ViewStatusBar->Checked() ? 1 : 0;
    Settings.UrlDetection = ViewURL->Checked() ? 1 : 0;

    // A maximised window keeps the placement it was restored from at start.
    const bool maximized = isMaximized();
    if (!maximized && placement_) {
        const QRect outer = placement_->outer();
        Settings.WindowTop = outer.top();
        Settings.WindowLeft = outer.left();
        Settings.WindowWidth = outer.width();
        Settings.WindowHeight = outer.height();
        if (const QSize frame = placement_->normalFrame(); frame.isValid()) {
            SettingsStore.Ini.SetInt(QStringLiteral("Window/FrameWidth"), frame.width());
            SettingsStore.Ini.SetInt(QStringLiteral("Window/FrameHeight"), frame.height());
        }
    }
    Settings.Maximized = maximized ? 1 : 0;

    // Nothing to tell the user when this fails: the old file stays whole.
    SettingsStore.Write();
}
