/*
 * Builds the main window around a rich-text editor and carries it from start-up to close. The
 * constructor creates the editor and status bar, then the commands, menus and bars, connects the
 * event callbacks, and ends with FormCreate, which loads the settings and starts a new document.
 * The first show primes the editor and then opens the command-line document. A close first asks
 * CloseDocument, which can refuse; after that the settings are saved and both fonts released, and
 * the empty WindowsTextFont marks the window as closed.
 */
#include "shell/Main.h"

#include "document/StatusText.h"
#include "platform/ActionList.h"
#include "platform/Application.h"
#include "platform/Printer.h"
#include "platform/ShellOpen.h"
#include "platform/StatusBar.h"
#include "platform/editor/RichEditEx.h"
#include "spell/Spelling.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QMimeData>
#include <QPrinter>

TForm1::TForm1(TApplication &application, Startup startup, QWidget *parent)
    : QMainWindow(parent), Application(application), ExeDir(startup.exeDir), Arguments(startup.arguments) {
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
    StatusBar->AddPanel(80, Qt::AlignHCenter, QStringLiteral("1: 1"));
    StatusBar->AddPanel(20, Qt::AlignHCenter, QString());
    StatusBar->AddPanel(100, Qt::AlignLeft, QStringLiteral("0 bytes"));
    StatusBar->AddPanel(50, Qt::AlignLeft, QString());
    // Panels count from 0, so 2 is the one showing "0 bytes"; it is fitted to the text for the
    // largest size allowed.
    StatusBar->FitPanel(2, SizePanelText(TRichEdit::MaxTextLimit));
    setStatusBar(StatusBar);
    StatusBar->setVisible(false);

    OpenDialog.filter = SaveDialog.filter =
        tr("Text Files (*.txt)|*.txt|Language Files (*.lng)|*.lng|All Files (*.*)|*.*");

    createActions();
    createMenus();
    createToolBar();
    CreateCodePageBar();
    CreateSearchDialogs();
    CreateSpelling();

    RichEdit->OnChange = [this] { RichEditChange(); };
    RichEdit->OnSelectionChange = [this] { RichEditSelectionChange(); };
    RichEdit->OnKeyUp = [this](int &key, Qt::KeyboardModifiers shift) { RichEditKeyUp(key, shift); };
    RichEdit->OnMouseUp = [this](Qt::MouseButton button, QPoint pos) { RichEditMouseUp(button, pos); };
    RichEdit->OnMouseWheelDown = [this](bool &handled) { RichEditMouseWheelDown(handled); };
    RichEdit->OnMouseWheelUp = [this](bool &handled) { RichEditMouseWheelUp(handled); };
    StatusBar->OnDblClick = [this] { StatusBarDblClick(); };
    RichEdit->OnLinkClick = [this](int start, int length) { RichEditLinkClick(start, length); };
    OpenLink = [](const QString &link) { return ShellOpen(link); };
    WheelScrollLines = [] { return QApplication::wheelScrollLines(); };

    // Asking the clipboard at every update pass would be a round trip to the
    // display server each time; its change signal keeps the answer.
    QClipboard *clipboard = QApplication::clipboard();
    // mimeData can return null, which counts as no text.
    auto refreshClipboard = [this, clipboard] {
        const QMimeData *data = clipboard->mimeData();
        clipboardHasText_ = data && data->hasText();
    };
    connect(clipboard, &QClipboard::dataChanged, this, refreshClipboard);
    // The signal reports only later changes, so the first answer is fetched by hand.
    refreshClipboard();

    // Key preview: every key of this window passes here first.
    qApp->installEventFilter(this);

    FormCreate();
}

// Runs before the members are destroyed, so no event is filtered while they go.
TForm1::~TForm1() { qApp->removeEventFilter(this); }

void TForm1::FormCreate() {
    FirstShow = true;
    WindowsTextFont = std::make_unique<TFont>();
    DosTextFont = std::make_unique<TFont>();
    LoadSettings();
    NewDocument();
}

void TForm1::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    FormShow();
}

void TForm1::FormShow() {
    if (!FirstShow)
        return;
    // Cleared before the work, so that a show event arriving during it cannot prime again and wipe
    // the text.
    FirstShow = false;
    // Prime the editor so that its first real edit starts from a clean state.
    RichEdit->SetText(" ");
    RichEdit->SetSelStart(0);
    RichEdit->SetSelLength(1);
    RichEdit->SetSelLength(0);
    RichEdit->SetText("");
    RichEdit->ClearUndo();
    RichEdit->SetModified(false);
    RichEditChange();
    // Comes last, because the priming above replaces the whole text.
    OpenCommandLineDocument();
}

void TForm1::FormKeyPress(QChar key) {
    // 27 is Escape; close() goes through closeEvent, so it can still be refused.
    if (key.unicode() == 27)
        close();
}

bool TForm1::FormCloseQuery() { return CloseDocument(); }

void TForm1::FormClose() {
    SaveSettings();
    WindowsTextFont.reset();
    DosTextFont.reset();
}

void TForm1::closeEvent(QCloseEvent *event) {
    // Without this test a second close event would save the settings again after the fonts are
    // gone.
    if (!WindowsTextFont) { // closed already
        event->accept();
        return;
    }
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}
