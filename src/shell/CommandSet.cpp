// The command set: the actions, the main menu, the popup menu, the toolbar
// and the update pass that sets enabled states and hints.

#include "shell/MainForm.h"

#include "document/FilePageMenus.h"
#include "platform/ActionList.h"
#include "editor/RichEditEx.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

// Builds the window's commands from one table and places them in the menus and the toolbar.
// createActions walks the table, stores a TAction in the TForm1 field each row names and attaches
// its handler; createMenus and createToolBar then add the QActions of those same objects, so
// createActions has to run before both. Afterwards ActionListUpdate sets enabled states from the
// editor and the clipboard flag, FileNewUpdate derives hints from captions, and applyCaption
// retitles a menu or an action found by its name.
struct ActionDef {
    // The TForm1 field that receives the new action; a pointer to member lets one loop fill them
    // all.
    TAction *TForm1::*member;
    // Passed to the TAction constructor. applyCaption finds an action by comparing its name() with
    // the target, so renaming a row here also changes the key that a caption must be addressed to.
    const char *name;
    const char *caption;
    // Portable key text for QKeySequence::fromString; an empty string gives an empty sequence,
    // that is, no key.
    const char *shortcut;
    int image;
    bool hinted; // hint follows the caption
    // Null leaves OnExecute unset; undo, redo and select all have null here and get a
    // DefaultExecute at the end of createActions instead.
    void (TForm1::*execute)();
};

// In the order of the action list.
const ActionDef kActions[] = {
    {&TForm1::ViewFont1, "ViewFont1", "Font 1", "Ctrl+W", 14, true, &TForm1::Windowstext1Click},
    {&TForm1::ViewFont2, "ViewFont2", "Font 2", "Ctrl+D", 15, true, &TForm1::ViewFont2Execute},
    {&TForm1::ViewChangeFont1, "ViewChangeFont1", "Change font 1...", "", -1, true, &TForm1::ViewChangeFont1Execute},
    {&TForm1::EditUndo, "EditUndo", "&Undo", "Alt+Backspace", 3, true, nullptr},
    {&TForm1::EditCopy, "EditCopy", "&Copy", "Ctrl+C", 1, true, &TForm1::EditCopyExecute},
    {&TForm1::ViewChangeFont2, "ViewChangeFont2", "Change font 2...", "", -1, true, &TForm1::ViewChangeFont2Execute},
    {&TForm1::EditCut, "EditCut", "Cu&t", "Ctrl+X", 0, true, &TForm1::EditCutExecute},
    {&TForm1::EditPaste, "EditPaste", "&Paste", "Ctrl+V", 2, true, &TForm1::EditPasteExecute},
    {&TForm1::EditSelectAll, "EditSelectAll", "Select &All", "Ctrl+A", -1, true, nullptr},
    {&TForm1::FileNew, "FileNew", "&New", "Ctrl+N", 6, true, &TForm1::FileNewExecute},
    {&TForm1::FileOpen, "FileOpen", "&Open...", "Ctrl+O", 7, true, &TForm1::FileOpenExecute},
    {&TForm1::FileSave, "FileSave", "&Save", "Ctrl+S", 8, true, &TForm1::FileSaveExecute},
    {&TForm1::FileSaveAs, "FileSaveAs", "Save &As...", "Ctrl+Shift+S", -1, true, &TForm1::FileSaveAsExecute},
    {&TForm1::FilePrint, "FilePrint", "&Print...", "Ctrl+P", 12, true, &TForm1::FilePrintExecute},
    {&TForm1::FilePageSetup, "FilePageSetup", "Pa&ge setup...", "Ctrl+Shift+P", -1, true, &TForm1::FilePageSetupExecute},
    {&TForm1::FileExit, "FileExit", "E&xit", "Alt+X", 5, true, &TForm1::FileExitExecute},
    {&TForm1::HelpAbout, "HelpAbout", "&About...", "F1", 13, true, &TForm1::HelpAboutExecute},
    {&TForm1::ViewWordWrap, "ViewWordWrap", "&Word wrap", "F2", -1, true, &TForm1::ViewWordWrapExecute},
    {&TForm1::ViewLanguage, "ViewLanguage", "&Language...", "", -1, true, &TForm1::ViewLanguageExecute},
    {&TForm1::SearchFind, "SearchFind", "&Find text...", "Ctrl+F", 10, true, &TForm1::SearchFindExecute},
    {&TForm1::SearchNext, "SearchNext", "Find &next", "F3", 11, true, &TForm1::SearchNextR},
    {&TForm1::SearchReplace, "SearchReplace", "&Replace...", "Ctrl+R", -1, true, &TForm1::SearchReplaceExecute},
    {&TForm1::SearchGoToPosition, "SearchGoToPosition", "&Go to position...", "Ctrl+G", -1, true,
     &TForm1::SearchGoToPositionExecute},
    {&TForm1::ViewStatusBar, "ViewStatusBar", "Status Bar", "", -1, true, &TForm1::ViewStatusBarExecute},
    {&TForm1::ViewButtons, "ViewButtons", "Buttons", "", -1, true, &TForm1::ViewButtonsExecute},
    {&TForm1::EditChangeCase, "EditChangeCase", "Change Ca&se...", "Ctrl+R", -1, false, &TForm1::EditChangeCaseExecute},
    {&TForm1::EditConvertToWin, "EditConvertToWin", "Dos => &Win", "", -1, false, &TForm1::EditConvertToWinExecute},
    {&TForm1::EditConvertToDos, "EditConvertToDos", "Win => &Dos", "", -1, false, &TForm1::EditConvertToDosExecute},
    {&TForm1::EditConvertTo8, "EditConvertTo8", "Win => KOI8R", "", -1, false, &TForm1::EditConvertTo8Execute},
    {&TForm1::EditConvert8ToWin, "EditConvert8ToWin", "KOI8R => Win", "", -1, false, &TForm1::EditConvert8ToWinExecute},
    {&TForm1::ViewURL, "ViewURL", "URL-autodetect", "", -1, false, &TForm1::ViewURLExecute},
    {&TForm1::EditConvertUtf8ToWin, "EditConvertUtf8ToWin", "&UTF-8 => Win", "", -1, false,
     &TForm1::EditConvertUtf8ToWinExecute},
    {&TForm1::EditConvertToUtf8, "EditConvertToUtf8", "Win => UTF-&8", "", -1, false, &TForm1::EditConvertToUtf8Execute},
    {&TForm1::EditConvertDetect, "EditConvertDetect", "Detect code &page...", "", -1, false,
     &TForm1::EditConvertDetectExecute},
    {&TForm1::EditConvertRepair, "EditConvertRepair", "Repair &garbled text...", "", -1, false,
     &TForm1::EditConvertRepairExecute},
    // Shift+Pause, the key the layout switchers use.
    {&TForm1::EditConvertLayout, "EditConvertLayout", "Switch &keyboard layout", "Shift+Pause", -1, false,
     &TForm1::EditConvertLayoutExecute},
    {&TForm1::EditConvertTranslit, "EditConvertTranslit", "&Transliterate", "Ctrl+Shift+T", -1, false,
     &TForm1::EditConvertTranslitExecute},
    {&TForm1::ViewRecognisePages, "ViewRecognisePages", "&Recognise code pages", "", -1, false,
     &TForm1::ViewRecognisePagesExecute},
    {&TForm1::ViewSpelling, "ViewSpelling", "Check &spelling", "", -1, false, &TForm1::ViewSpellingExecute},
    {&TForm1::SpellAddWord, "SpellAddWord", "Add to dictionary", "", -1, false, nullptr},
    {&TForm1::SpellIgnoreWord, "SpellIgnoreWord", "Ignore", "", -1, false, nullptr},
    {&TForm1::ViewShowBlanks, "ViewShowBlanks", "Show &blanks and line breaks", "", -1, false,
     &TForm1::ViewShowBlanksExecute},
    {&TForm1::EditRedo, "EditRedo", "&Redo", "Ctrl+Y", -1, true, nullptr},
    {&TForm1::SearchPrevious, "SearchPrevious", "Find pre&vious", "Shift+F3", -1, true, &TForm1::SearchPreviousR},
    {&TForm1::FilePrintPreview, "FilePrintPreview", "Print pre&view...", "", -1, true,
     &TForm1::FilePrintPreviewExecute},
    {&TForm1::FileNewWindow, "FileNewWindow", "New &window", "Ctrl+Shift+N", -1, true, &TForm1::FileNewWindowExecute},
    {&TForm1::ViewZoomIn, "ViewZoomIn", "Zoom &in", "Ctrl+=", -1, true, &TForm1::ViewZoomInExecute},
    {&TForm1::ViewZoomOut, "ViewZoomOut", "Zoom &out", "Ctrl+-", -1, true, &TForm1::ViewZoomOutExecute},
    {&TForm1::ViewLineNumbers, "ViewLineNumbers", "Line n&umbers", "", -1, false, &TForm1::ViewLineNumbersExecute},
    {&TForm1::ViewCurrentLine, "ViewCurrentLine", "&Highlight current line", "", -1, false,
     &TForm1::ViewCurrentLineExecute},
    {&TForm1::ViewZoomNormal, "ViewZoomNormal", "&Normal size", "Ctrl+0", -1, true, &TForm1::ViewZoomNormalExecute},
};

// The caption without its first "&".
QString hintFromCaption(const QString &caption) {
    QString hint = caption;
    // "Save &As..." has its mark at index 5 and becomes "Save As..."; the trailing dots stay in
    // the hint.
    const int amp = hint.indexOf(QLatin1Char('&'));
    // indexOf gives -1 when there is no mark, so a caption such as "Font 1" comes back unchanged.
    if (amp >= 0)
        hint.remove(amp, 1);
    return hint;
}

} // namespace

// Works in two passes: the loop creates the actions from the table, then the lines after it refine
// single ones through their fields. Those fields are set only by the loop, so nothing that uses
// one may move above it.
void TForm1::createActions() {
    ActionList = new TActionList(this);
    ActionList->setObjectName(QStringLiteral("ActionList"));
    for (const ActionDef &def : kActions) {
        auto *action = new TAction(*ActionList, QString::fromLatin1(def.name), QString::fromLatin1(def.caption),
                                   QKeySequence::fromString(QString::fromLatin1(def.shortcut)), def.image);
        this->*def.member = action;
        if (def.execute) {
            // The lambda outlives this loop, so it captures its own copy of the member pointer and
            // does not depend on the loop variable.
            const auto execute = def.execute;
            action->OnExecute = [this, execute] { (this->*execute)(); };
        }
        // The hint is computed again at each update instead of once here, so a caption changed
        // later by applyCaption reaches the hint at the next update. Rows marked false get no
        // OnUpdate from this loop.
        if (def.hinted)
            action->OnUpdate = [this](TAction &a) { FileNewUpdate(a); };
    }
    // The list's handler ignores the action it is given, because ActionListUpdate sets its whole
    // group of edit actions in one go.
    ActionList->OnUpdate = [this](TAction &) { ActionListUpdate(); };

    // Standard edit actions: they act on the editor only while it has the
    // keyboard focus.
    EditUndo->DefaultExecute = [this] {
        if (RichEdit->hasFocus())
            RichEdit->Undo();
    };
    EditRedo->DefaultExecute = [this] {
        if (RichEdit->hasFocus())
            RichEdit->Redo();
    };
    EditRedo->SetSecondaryShortCuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // The key every other editor gives Replace, beside Ctrl+R (which
    // reaches Change Case first).
    SearchReplace->SetSecondaryShortCuts({QKeySequence(Qt::CTRL | Qt::Key_H)});
    // The plus key with or without Shift (the keypad's, or "+" over "=").
    ViewZoomIn->SetSecondaryShortCuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus)}, false);
    EditSelectAll->DefaultExecute = [this] {
        if (RichEdit->hasFocus())
            RichEdit->SelectAll();
    };

    // These toggles are all given an explicit state first, and the three calls below then switch
    // on the defaults. ViewFont1 and ViewFont2 thus start with exactly one of them checked.
    for (TAction *checkable : {ViewFont1, ViewFont2, ViewWordWrap, ViewStatusBar, ViewButtons, ViewURL,
                                 ViewRecognisePages, ViewSpelling, ViewShowBlanks, ViewLineNumbers, ViewCurrentLine})
        checkable->SetChecked(false);
    ViewFont1->SetChecked(true);
    ViewURL->SetChecked(true);
    ViewRecognisePages->SetChecked(true);
}

// Entries appear in the order they are added, so the sequence of calls is the layout. The main
// menu and the popup menu share the same QAction objects, which means an action disabled or
// retitled once changes in both.
void TForm1::createMenus() {
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    // Without a parent the menu goes on the menu bar, otherwise it becomes a submenu at the
    // parent's current end. The object name matters: applyCaption compares it with its target.
    auto menu = [this](QMenu *parent, const char *name, const QString &title) {
        auto *m = parent ? parent->addMenu(title) : menuBar()->addMenu(title);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    auto add = [](QMenu *m, std::initializer_list<TAction *> actions) {
        for (TAction *a : actions) {
            // A null entry in the list stands for a separator, so an action whose field was still
            // null would quietly turn into a line.
            if (a)
                m->addAction(a->qaction());
            else
                m->addSeparator();
        }
    };

    File1 = menu(nullptr, "File1", QStringLiteral("&File"));
    add(File1, {FileNew, FileNewWindow, FileOpen, FileSave, FileSaveAs, nullptr, FilePrint, FilePrintPreview,
                FilePageSetup, nullptr, FileExit});

    Edit1 = menu(nullptr, "Edit1", QStringLiteral("&Edit"));
    add(Edit1, {EditUndo, EditRedo, nullptr, EditCut, EditCopy, EditPaste, nullptr, EditChangeCase});
    // Edit1 is filled in two parts because addMenu appends: the submenu has to be made here to
    // land between Change Case and the separator above Select All.
    Convert1 = menu(Edit1, "Convert1", QStringLiteral("C&onvert"));
    add(Convert1, {EditConvertToWin, EditConvertToDos, nullptr, EditConvert8ToWin, EditConvertTo8, nullptr,
                   EditConvertUtf8ToWin, EditConvertToUtf8, nullptr, EditConvertDetect, EditConvertRepair, nullptr,
                   EditConvertLayout, EditConvertTranslit});
    add(Edit1, {nullptr, EditSelectAll});

    View1 = menu(nullptr, "View1", QStringLiteral("&View"));
    add(View1, {ViewButtons, ViewStatusBar, nullptr, ViewFont1, ViewFont2, nullptr, ViewChangeFont1,
                ViewChangeFont2, nullptr, ViewZoomIn, ViewZoomOut, ViewZoomNormal, nullptr, ViewWordWrap, ViewLineNumbers, ViewCurrentLine, ViewShowBlanks, ViewURL, ViewRecognisePages, nullptr, ViewLanguage, nullptr,
                ViewSpelling});

    Search1 = menu(nullptr, "Search1", QStringLiteral("&Search"));
    add(Search1, {SearchFind, SearchNext, SearchPrevious, SearchReplace, nullptr, SearchGoToPosition});

    Help1 = menu(nullptr, "Help1", QStringLiteral("&Help"));
    add(Help1, {HelpAbout});

    // This menu has no place on the menu bar; RichEditMouseUp opens it at the mouse position when
    // the right button is released, after PrepareSpellingPopup has run.
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    // The misspelt word's corrections go above "Add to dictionary" when
    // there is one (see PrepareSpellingPopup).
    add(PopupMenu, {SpellAddWord, SpellIgnoreWord, nullptr});
    add(PopupMenu, {EditUndo, EditRedo, nullptr, EditCopy, EditCut, EditPaste, nullptr, EditChangeCase});
    // A separate menu from Convert1, with its own object name and title, so the two can be
    // captioned independently. It carries the same conversions except the KOI8R pair.
    Convert2 = menu(PopupMenu, "Convert2", QStringLiteral("Convert"));
    add(Convert2, {EditConvertToWin, EditConvertToDos, nullptr, EditConvertUtf8ToWin, EditConvertToUtf8, nullptr,
                   EditConvertDetect, EditConvertRepair, nullptr, EditConvertLayout, EditConvertTranslit});
    add(PopupMenu, {nullptr, EditSelectAll});
}

void TForm1::createToolBar() {
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToolBar1->setIconSize(QSize(16, 16));
    // Keeps a right-click on the bar from passing up to the main window, whose default context
    // menu lists its toolbars.
    ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    // QMainWindow builds that menu from the toggle actions of its bars; hiding this one removes
    // the entry wherever the menu is opened.
    ToolBar1->toggleViewAction()->setVisible(false);
    addToolBar(Qt::TopToolBarArea, ToolBar1);
    // The casts are needed: the element type of this list is deduced, and a bare nullptr beside
    // TAction pointers would not compile. The add helper in createMenus names its type and can do
    // without.
    for (TAction *a : {FileNew, FileOpen, FileSave, FilePrint, (TAction *)nullptr, EditCut, EditCopy, EditPaste,
                       (TAction *)nullptr, EditUndo, (TAction *)nullptr, SearchFind, (TAction *)nullptr, ViewFont1,
                       ViewFont2}) {
        if (a)
            ToolBar1->addAction(a->qaction());
        else
            ToolBar1->addSeparator();
    }
    // The bar starts hidden, in step with ViewButtons, which createActions leaves unchecked.
    ToolBar1->setVisible(false);
}

void TForm1::ActionListUpdate() {
    // A bare caret has length 0, which disables change case, copy and cut together.
    const bool selected = RichEdit->SelLength() != 0;
    EditChangeCase->SetEnabled(selected);
    EditCopy->SetEnabled(selected);
    EditCut->SetEnabled(selected);
    // Reads the cached flag, so an update pass does not query the clipboard itself.
    // EditPasteExecute tests the same flag before pasting.
    EditPaste->SetEnabled(clipboardHasText_);
    EditUndo->SetEnabled(RichEdit->CanUndo());
    EditRedo->SetEnabled(RichEdit->CanRedo());
}

// Menus are searched before actions and the first match ends the search, so a menu would win over
// an action of the same name. An unknown target changes nothing.
void TForm1::applyCaption(const QString &target, const QString &text) {
    // FilePageMenus is dereferenced here, so it must exist before the first caption is applied;
    // the menus themselves may still be null and are then skipped.
    for (QMenu *menu : {File1, Edit1, View1, Search1, Help1, Convert1, Convert2, FilePageMenus->ReadAs,
                        FilePageMenus->SaveIn, FilePageMenus->Recent}) {
        if (menu && menu->objectName() == target) {
            menu->setTitle(text);
            return;
        }
    }
    for (TAction *action : ActionList->actions()) {
        if (action->name() == target) {
            // For a hinted action only the caption changes here; its hint follows when
            // FileNewUpdate next runs.
            action->SetCaption(text);
            return;
        }
    }
}

// Despite its name this serves each row marked hinted, not just FileNew; createActions attaches it
// as their OnUpdate.
void TForm1::FileNewUpdate(TAction &action) { action.SetHint(hintFromCaption(action.Caption())); }
