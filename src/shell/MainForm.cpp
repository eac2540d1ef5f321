// Unit Main: the main window's construction, start-up and lifecycle.

#include "shell/MainForm.h"

#include "convert/Conversions.h"
#include "convert/AsciiFileBar.h"
#include "convert/Utf8OfferBar.h"
#include "document/DocumentSession.h"
#include "document/FilePageMenus.h"
#include "document/RecentFiles.h"
#include "document/StatusPanels.h"
#include "platform/ActionList.h"
#include "platform/Application.h"
#include "platform/DroppedFiles.h"
#include "platform/FindReplaceDialog.h"
#include "printer/Printer.h"
#include "platform/StatusBar.h"
#include "editor/RichEditEx.h"
#include "print/Printing.h"
#include "recovery/DocumentRecovery.h"
#include "search/Search.h"
#include "spell/Spelling.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QPrinter>
#include <QProcess>
#include <QSessionManager>

// Builds the window in dependency order, and its last step, FormCreate, loads the settings and
// starts an empty document. The editor and status bar come first, then the actions and menus, then
// the worker objects, which reach one another only through callbacks set in createOwners. The
// first show event primes the editor and opens the command-line document. Closing runs through
// closeEvent, which asks Document first, then saves the settings and drops the two display fonts;
// their absence marks the window as closed.
TForm1::TForm1(TApplication &application, Startup startup, QWidget *parent)
    : QMainWindow(parent), Application(application), SettingsStore(startup.exeDir),
      Language(application, *this, SettingsStore.Settings), Settings(SettingsStore.Settings),
      UiStrings(Language.UiStrings), arguments_(startup.arguments),
      locale_(startup.locale) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quillery"));
    setContextMenuPolicy(Qt::NoContextMenu);
    if (!Application.MainForm)
        Application.MainForm = this;

    RichEdit = new TRichEditEx(this);
    RichEdit->setObjectName(QStringLiteral("RichEdit"));
    setCentralWidget(RichEdit);

    StatusBar = new TStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusPanels = std::make_unique<TStatusPanels>(*StatusBar, *RichEdit, UiStrings);
    setStatusBar(StatusBar);
    // Hidden only until LoadSettings applies the stored switch.
    StatusBar->setVisible(false);

    // createOwners inserts submenus next to FileSave, FileSaveAs and FileExit in File1 and hooks
    // ActionList, so the actions and menus must exist before it runs.
    createActions();
    createMenus();
    createToolBar();
    createOwners();

    // An edit in the editor tells Conversions first and then refreshes the window; a change
    // announced by Document goes to RichEditChange alone. The lambdas from here on use the owners
    // unchecked, which is why they are set after createOwners.
    RichEdit->OnChange = [this] {
        Conversions->TextEdited();
        RichEditChange();
    };
    RichEdit->OnSelectionChange = [this] { RichEditSelectionChange(); };
    RichEdit->OnKeyUp = [this](int &key, Qt::KeyboardModifiers shift) { RichEditKeyUp(key, shift); };
    RichEdit->OnMouseUp = [this](Qt::MouseButton button, QPoint pos) { RichEditMouseUp(button, pos); };
    RichEdit->OnMouseWheelDown = [this](bool &handled) { RichEditMouseWheelDown(handled); };
    RichEdit->OnMouseWheelUp = [this](bool &handled) { RichEditMouseWheelUp(handled); };
    RichEdit->OnZoom = [this](int) { zoomChanged(); };
    StatusBar->OnDblClick = [this] { StatusBarDblClick(); };
    RichEdit->OnLinkClick = [this](int start, int length) { RichEditLinkClick(start, length); };
    RichEdit->OnFilesDropped = [this](const QStringList &files) { FormFilesDropped(files); };
    setAcceptDrops(true);
    WheelScrollLines = [] { return QApplication::wheelScrollLines(); };
    CursorPos = [] { return QCursor::pos(); };
    StartDetached = [](const QString &program, const QStringList &arguments) {
        return QProcess::startDetached(program, arguments);
    };

    // Asking the clipboard at every update pass would be a round trip to the
    // display server each time; its change signal keeps the answer.
    QClipboard *clipboard = QApplication::clipboard();
    // mimeData() may return null, which counts as no text.
    auto refreshClipboard = [this, clipboard] {
        const QMimeData *data = clipboard->mimeData();
        clipboardHasText_ = data && data->hasText();
    };
    connect(clipboard, &QClipboard::dataChanged, this, refreshClipboard);
    // The signal reports only later changes, so the present content is read once by hand.
    refreshClipboard();

    // Key preview: every key of this window passes here first.
    qApp->installEventFilter(this);

    // Comes last because LoadSettings touches the actions, the toolbar, both search dialogs,
    // Document and StatusPanels.
    FormCreate();
}

// The filter goes before the members are destroyed, so no key event can reach eventFilter while
// they are being torn down.
TForm1::~TForm1() { qApp->removeEventFilter(this); }

// Shared by the window's own dropEvent and the editor's OnFilesDropped. Only the first path is
// used; dropping a.txt and b.txt together opens a.txt.
void TForm1::FormFilesDropped(const QStringList &files) {
    if (files.isEmpty())
        return;
    // The file manager waits for the drop to end: the save question must not
    // hold it, so the file opens from the event loop.
    QTimer::singleShot(0, this, [this, path = files.front()] { Document->OpenDroppedFile(path); });
}

// Accepts a drag only when it yields at least one file; dropEvent repeats the same test, so the
// two must agree.
void TForm1::dragEnterEvent(QDragEnterEvent *event) {
    if (!DroppedFiles(*event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        QMainWindow::dragEnterEvent(event);
}

void TForm1::dropEvent(QDropEvent *event) {
    const QStringList files = DroppedFiles(*event->mimeData());
    if (files.isEmpty()) {
        QMainWindow::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    FormFilesDropped(files);
}

void TForm1::createOwners() {
    // The code-page bar goes above the editor before the search dialogs come.
    Conversions = std::make_unique<TConversions>(Application, *this, *RichEdit, UiStrings);
    // TSearch takes both dialogs by reference, so they are created before it.
    createSearchDialogs();
    Search = std::make_unique<TSearch>(Application, *this, *RichEdit, UiStrings, *FindDialog1, *ReplaceDialog1);
    Search->OnStatus = [this](const QString &text) { StatusPanels->SearchStatus(text); };
    Printing = std::make_unique<TPrinting>(Application, *this, *RichEdit, UiStrings, Settings);
    Document = std::make_unique<TDocumentSession>(Application, *this, *RichEdit, UiStrings, Settings);
    Document->OnChange = [this] { RichEditChange(); };
    // The three bars speak about the document being left, so closing it hides them all.
    Document->OnClose = [this] {
        Conversions->HideCodePageBar();
        Conversions->Utf8OfferBar->hide();
        Conversions->AsciiFileBar->hide();
    };
    Document->OnAsciiFileTakesCyrillic = [this] { Conversions->AsciiFileBar->Tell(UiStrings); };
    // The result of FindFileCodePage is dereferenced directly, so "utf-8" has to remain a key it
    // knows. Focus then returns from the bar to the editor.
    Conversions->AsciiFileBar->OnSaveInUtf8 = [this] {
        Document->SaveIn(*FindFileCodePage("utf-8"));
        RichEdit->setFocus();
    };
    RichEdit->OnUnheldText = [this](const QString &text) { Conversions->OfferUtf8(text); };
    Conversions->OnMakeUtf8 = [this] { return Document->MakeUtf8(); };
    Document->OnOpen = [this] { Conversions->ShowOpenedPage(Document->OpenedPage); };
    Document->OnPageChange = [this] { StatusPanels->FilePageChanged(*Document->FilePage); };
    RecentFiles = std::make_unique<TRecentFiles>(SettingsStore.Ini);
    Document->Recent = RecentFiles.get();
    // Both conditions must hold: the document is not untitled, and the text has no unsaved edits.
    Conversions->CanReadAgain = [this] { return !Document->IsUntitled && !RichEdit->Modified(); };
    Conversions->OnReadAs = [this](const TFileCodePage &page) { Document->ReadAs(page); };
    // A command refused for want of memory leaves the text as it was, and
    // says so.
    Conversions->OnOutOfMemory = [this] { OutOfMemory(); };
    Conversions->OnReport = [this](const QString &text) { StatusBar->showMessage(text, 5000); };
    Conversions->DocumentEncoding = [this] { return RichEdit->Encoding(); };
    ActionList->OnOutOfMemory = [this] { OutOfMemory(); };
    RichEdit->OnOutOfMemory = [this] { OutOfMemory(); };

    // Read as after Open, Save in after Save As, the recent files before Exit.
    FilePageMenus = std::make_unique<TFilePageMenus>(*Document, UiStrings, this);
    File1->insertMenu(FileSave->qaction(), FilePageMenus->ReadAs);
    const QList<QAction *> items = File1->actions();
    // Qt inserts before a given action, so "after Save As" means before its successor: with Save
    // As at index 4, the submenu goes before item 5. The list is taken after Read as was inserted,
    // so the indexes already count it, and at() needs some item to follow Save As.
    File1->insertMenu(items.at(items.indexOf(FileSaveAs->qaction()) + 1), FilePageMenus->SaveIn);
    File1->insertMenu(FileExit->qaction(), FilePageMenus->Recent);
    // Inserted before Exit after the recent files were, so the order becomes Recent, separator,
    // Exit.
    File1->insertSeparator(FileExit->qaction());
    Document->OnRecentChange = [this] { FilePageMenus->UpdateRecent(); };
    FilePageMenus->OnNewTextPage = [this](const TFileCodePage &page) {
        Document->SetNewTextPage(page);
        // Written at once rather than at close; LoadSettings reads the same name at the next start
        // and passes the page to SetNewTextPage.
        SettingsStore.Ini.SetString(QStringLiteral("Document/NewTextPage"), QString::fromLatin1(page.key.data(), qsizetype(page.key.size())));
    };
    StatusBar->OnPanelClick = [this](int index, QPoint globalPos) { StatusBarPanelClick(index, globalPos); };
    CreateSpelling();
    // Set before FormCreate runs, so it is in place when LoadSettings loads a language file.
    Language.OnCaption = [this](const QString &target, const QString &text) { applyCaption(target, text); };
    connect(qApp, &QGuiApplication::commitDataRequest, this, &TForm1::FormCommitData);
}

void TForm1::createSearchDialogs() {
    FindDialog1 = new TFindDialog(this);
    FindDialog1->setObjectName(QStringLiteral("FindDialog1"));
    ReplaceDialog1 = new TReplaceDialog(this);
    ReplaceDialog1->setObjectName(QStringLiteral("ReplaceDialog1"));
    // The cast gives both list elements one type, which the braced list needs. The dialogs share
    // these three connections, and each lambda keeps its own dialog pointer.
    for (TFindDialog *dialog : {FindDialog1, static_cast<TFindDialog *>(ReplaceDialog1)}) {
        connect(dialog, &TFindDialog::shown, this, &TForm1::FindDialog1Show);
        connect(dialog, &TFindDialog::closed, this, &TForm1::FindDialog1Close);
        connect(dialog, &TFindDialog::criteriaChanged, this, [this, dialog] { Search->CriteriaChanged(*dialog); });
    }
    // Each dialog keeps its own setting, stored as soon as the box is toggled. LoadSettings sets
    // the boxes from the same names, so a box it changes writes back the value just read.
    connect(FindDialog1->wrapAroundBox(), &QCheckBox::toggled, this,
            [this](bool on) { SettingsStore.Ini.SetBool(QStringLiteral("Search/FindWrapAround"), on); });
    connect(ReplaceDialog1->wrapAroundBox(), &QCheckBox::toggled, this,
            [this](bool on) { SettingsStore.Ini.SetBool(QStringLiteral("Search/ReplaceWrapAround"), on); });
    connect(FindDialog1, &TFindDialog::find, this, &TForm1::FindDialog1Find);
    connect(ReplaceDialog1, &TFindDialog::find, this, [this] { SearchNextExecute(ReplaceDialog1); });
    connect(ReplaceDialog1, &TReplaceDialog::replace, this, &TForm1::ReplaceDialog1Replace);
}

// Both fonts must exist before LoadSettings, which fills them through their pointers. NewDocument
// follows so that the stored page for new text has already been set.
void TForm1::FormCreate() {
    firstShow_ = true;
    WindowsTextFont = std::make_unique<TFont>();
    DosTextFont = std::make_unique<TFont>();
    LoadSettings();
    Document->NewDocument();
}

void TForm1::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    FormShow();
}

void TForm1::FormShow() {
    // Show events also arrive when a hidden window is shown again; without this test the priming
    // below would wipe the open text.
    if (!firstShow_)
        return;
    // Cleared before the work, so a further show event during it cannot start it again.
    firstShow_ = false;
    // Prime the editor so that its first real edit starts from a clean state.
    RichEdit->SetText(" ");
    RichEdit->SetSelStart(0);
    RichEdit->SetSelLength(1);
    RichEdit->SetSelLength(0);
    RichEdit->SetText("");
    // The priming edits must leave no trace: undo would bring back the space, and a set modified
    // flag would raise the save question for an untouched document.
    RichEdit->ClearUndo();
    RichEdit->SetModified(false);
    RichEditChange();
    // Must follow the priming, which would otherwise erase the opened file's text.
    Document->OpenCommandLineDocument(arguments_);
    Document->Recovery->OfferLeftJournals();
}

// allowsInteraction() is asked only when the text is modified, and release() gives the permission
// back once the question is done. With unmodified text neither is called.
void TForm1::FormCommitData(QSessionManager &manager) {
    const bool mayAsk = RichEdit->Modified() && manager.allowsInteraction();
    if (!SessionEndQuery(mayAsk))
        manager.cancel();
    if (mayAsk)
        manager.release();
}

bool TForm1::SessionEndQuery(bool mayAsk) {
    // The save question as at close, when the session lets us ask; the text
    // stays in the window either way (the session may still be cancelled by
    // another program), and what stays unsaved is in the journal for the
    // next start, should the session not wait.
    bool goOn = true;
    if (mayAsk && RichEdit->Modified()) {
        const int answer = Application.MessageBox(UiStrings.str("save changes") + QLatin1Char(' ') +
                                                      Document->CurrentFileName.shown() + QLatin1Char('?'),
                                                  UiStrings.str("warning"), mb::YesNoCancel | mb::IconQuestion);
        // No lets the session end, Yes does so only if SaveCurrent succeeds, and any other answer,
        // such as Cancel, gives false.
        goOn = answer == mb::IdNo || (answer == mb::IdYes && Document->SaveCurrent());
    }
    // Runs whatever the answer was, and also when no question was asked.
    Document->Recovery->Flush();
    return goOn;
}

// 27 is Escape. close() leads to closeEvent, so the save question still comes first.
void TForm1::FormKeyPress(QChar key) {
    if (key.unicode() == 27)
        close();
}

bool TForm1::FormCloseQuery() { return Document->CloseDocument(); }

// SaveSettings reads both fonts, so they are released only after it. The null WindowsTextFont then
// tells closeEvent that the closing work is done.
void TForm1::FormClose() {
    SaveSettings();
    WindowsTextFont.reset();
    DosTextFont.reset();
}

void TForm1::closeEvent(QCloseEvent *event) {
    // A second close event must not reach FormClose again, where SaveSettings would dereference
    // the released fonts.
    if (!WindowsTextFont) { // closed already
        event->accept();
        return;
    }
    // When CloseDocument returns false, the window stays open with its fonts intact and no
    // settings written, so a later close starts afresh.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}
