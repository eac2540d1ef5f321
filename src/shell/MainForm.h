#pragma once
// Unit Main: the main window TForm1. It holds the components, the handlers,
// each a call or two into the object that owns the work (the document
// session, search, conversions, printing, the language and the settings
// store, the spelling check), the command set, the shortcut dispatch, the view switches and the
// two display fonts.

#include "lang/Language.h"
#include "platform/Font.h"
#include "settings/SettingsStore.h"

#include <QLocale>
#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>

class QMenu;
class QSessionManager;
class QToolBar;
class TAction;
class TActionList;
class TApplication;
class TRichEditEx;
class TStatusBar;
class TAboutForm;
class TGoForm;
class TPSForm;
class TCForm;
class TWindowPlacement;
class TFindDialog;
class TReplaceDialog;
class TConversions;
class TDocumentSession;
class TFilePageMenus;
class TRecentFiles;
class TPrinting;
class TSearch;
class TStatusPanels;
class TSpelling;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // What the entry point hands over: the executable's directory (with a
    // trailing separator; tests give a temporary one) and the arguments as
    // the process received them, the program path first; the system's
    // language, which a first start speaks when a language file has it.
    struct Startup {
        QString exeDir;
        QStringList arguments;
        QLocale locale = QLocale::system();
    };

    TForm1(TApplication &application, Startup startup, QWidget *parent = nullptr);
    ~TForm1() override;

    // Creates the four dialogs, hidden, after the main window.
    void CreateDialogs();

    TApplication &Application;

    // ---- the objects that own the work --------------------------------------
    TSettingsStore SettingsStore;
    TLanguage Language;
    std::unique_ptr<TDocumentSession> Document;
    std::unique_ptr<TStatusPanels> StatusPanels;
    std::unique_ptr<TSearch> Search;
    std::unique_ptr<TConversions> Conversions;
    std::unique_ptr<TPrinting> Printing;
    std::unique_ptr<TRecentFiles> RecentFiles;
    std::unique_ptr<TFilePageMenus> FilePageMenus;
    std::unique_ptr<TSpelling> Spelling;
    // The two shared records of the unit, each owned by one of them.
    TSettingsRecord &Settings;
    TUiStrings &UiStrings;

    // ---- components -----------------------------------------------------
    TRichEditEx *RichEdit = nullptr;
    TStatusBar *StatusBar = nullptr;
    QToolBar *ToolBar1 = nullptr;
    QMenu *File1 = nullptr, *Edit1 = nullptr, *View1 = nullptr, *Search1 = nullptr, *Help1 = nullptr;
    QMenu *Convert1 = nullptr;
    QMenu *PopupMenu = nullptr, *Convert2 = nullptr;
    TActionList *ActionList = nullptr;

    TAction *ViewFont1, *ViewFont2, *ViewChangeFont1, *EditUndo, *EditCopy, *ViewChangeFont2, *EditCut,
        *EditPaste, *EditSelectAll, *FileNew, *FileOpen, *FileSave, *FileSaveAs, *FilePrint, *FilePageSetup,
        *FileExit, *HelpAbout, *ViewWordWrap, *ViewLanguage, *SearchFind, *SearchNext, *SearchReplace,
        *SearchGoToPosition, *ViewStatusBar, *ViewButtons, *EditChangeCase, *EditConvertToWin,
        *EditConvertToDos, *EditConvertTo8, *EditConvert8ToWin, *ViewURL;
    TAction *EditConvertUtf8ToWin = nullptr, *EditConvertToUtf8 = nullptr, *EditConvertDetect = nullptr;
    TAction *EditConvertRepair = nullptr, *EditConvertLayout = nullptr, *EditConvertTranslit = nullptr;
    TAction *ViewRecognisePages = nullptr, *ViewShowBlanks = nullptr;
    TAction *EditRedo = nullptr, *SearchPrevious = nullptr;
    TAction *ViewZoomIn = nullptr, *ViewZoomOut = nullptr, *ViewZoomNormal = nullptr;
    TAction *ViewLineNumbers = nullptr, *ViewCurrentLine = nullptr;
    TAction *FilePrintPreview = nullptr, *FileNewWindow = nullptr;

    TFindDialog *FindDialog1 = nullptr;
    TReplaceDialog *ReplaceDialog1 = nullptr;
    TAboutForm *AboutForm = nullptr;
    TGoForm *GoForm = nullptr;
    TPSForm *PSForm = nullptr;
    TCForm *CForm = nullptr;

    // The two display fonts, Font 1 (Windows text) and Font 2 (DOS text).
    std::unique_ptr<TFont> WindowsTextFont, DosTextFont;

    // ---- start-up and lifecycle ------------------------------------------
    void FormCreate();
    void FormShow();
    void FormKeyPress(QChar key);
    bool FormCloseQuery();
    void FormClose();
    // The desktop session is ending (see QGuiApplication::commitDataRequest).
    void FormCommitData(QSessionManager &manager);
    // Its work: asks the save question when mayAsk and the text is modified,
    // and puts the journal on the disk. False: the user wants the session
    // cancelled (or the save failed).
    bool SessionEndQuery(bool mayAsk);
    // The settings file read and applied to the window; the window's state
    // put into the record and written.
    void LoadSettings();
    void SaveSettings();

    // ---- handlers -----------------------------------------------------------
    void ActionListUpdate();
    void FileNewUpdate(TAction &action);
    void Windowstext1Click();
    void ViewFont2Execute();
    void ViewChangeFont1Execute();
    void ViewChangeFont2Execute();
    void EditCutExecute();
    void EditCopyExecute();
    void EditPasteExecute();
    void ViewWordWrapExecute();
    void ViewStatusBarExecute();
    void ViewButtonsExecute();
    void ViewURLExecute();
    void ViewRecognisePagesExecute();
    void ViewShowBlanksExecute();
    void ViewZoomInExecute();
    void ViewLineNumbersExecute();
    void ViewCurrentLineExecute();
    void ViewZoomOutExecute();
    void ViewZoomNormalExecute();
    void StatusBarPanelClick(int index, QPoint globalPos);
    void FileExitExecute();
    void HelpAboutExecute();
    void RichEditMouseWheelDown(bool &handled);
    void RichEditMouseWheelUp(bool &handled);
    void RichEditKeyUp(int &key, Qt::KeyboardModifiers shift);
    void RichEditMouseUp(Qt::MouseButton button, QPoint pos);
    void FileNewExecute();
    void FileOpenExecute();
    void FileSaveExecute();
    void FileSaveAsExecute();
    void RichEditChange();
    void RichEditSelectionChange();
    void ViewLanguageExecute();
    void EditChangeCaseExecute();
    void EditConvertToWinExecute();
    void EditConvertToDosExecute();
    void EditConvertTo8Execute();
    void EditConvert8ToWinExecute();
    void EditConvertUtf8ToWinExecute();
    void EditConvertToUtf8Execute();
    void EditConvertDetectExecute();
    void EditConvertRepairExecute();
    void EditConvertLayoutExecute();
    void EditConvertTranslitExecute();
    // ---- spelling ------------------------------------------------------------------
    // View > Check spelling, and the popup menu's "Add to dictionary" and
    // "Ignore" for the misspelt word under a right-click.
    TAction *ViewSpelling = nullptr, *SpellAddWord = nullptr, *SpellIgnoreWord = nullptr;
    void CreateSpelling();
    void ViewSpellingExecute();
    // Readies the popup menu's spelling items for a right-click at pos.
    void PrepareSpellingPopup(QPoint pos);

    void SearchFindExecute();
    void SearchReplaceExecute();
    void SearchNextR();
    void SearchPreviousR();
    void SearchGoToPositionExecute();
    void StatusBarDblClick();
    void SearchNextExecute(TFindDialog *dialog);
    void FindDialog1Find();
    void FindDialog1Show();
    void FindDialog1Close();
    void ReplaceDialog1Replace(bool all);
    // A command was refused for want of memory, the text as it was.
    void OutOfMemory();
    void FilePrintExecute();
    void FilePrintPreviewExecute();
    // File > New window: another process of this same executable, with an
    // untitled document.
    void FileNewWindowExecute();
    void FilePageSetupExecute();
    void RichEditLinkClick(int start, int length);
    // URL-autodetect: only the view changes.
    void SetUrlDetection(bool on);

    // ---- seams ----------------------------------------------------------------
    // The system's wheel-scroll-lines setting; tests replace it.
    std::function<int()> WheelScrollLines;
    // Starts a program with these arguments on its own, no shell between;
    // false when it could not be started. Tests replace it.
    std::function<bool(const QString &program, const QStringList &arguments)> StartDetached;
    // The mouse cursor's place on the screen; tests replace it.
    std::function<QPoint()> CursorPos;
    // The command a shortcut key runs, by the search order of the menus;
    // null when none carries it.
    TAction *FindShortcutTarget(const QKeySequence &key) const;

    // Files dropped from a file manager on the window or the editor: the
    // first is opened as File > Open would, once the drop has ended.
    void FormFilesDropped(const QStringList &files);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createActions();
    void createMenus();
    void createToolBar();
    void createSearchDialogs();
    void createOwners();
    // The menu or action of this object name takes the caption.
    void applyCaption(const QString &target, const QString &text);
    QWidget *focusedWindow() const;
    void selectFont(bool first);
    // The editor shows the selected display font.
    void applyEditorFont();
    // The editor's zoom changed: shown and remembered.
    void zoomChanged();
    void changeFont(TFont &font, TAction *selectedWhen);
    // Follows the Tab key's presses and releases, so that a held key, however
    // its repeats arrive, inserts one tab.
    void trackTabKey(const QKeyEvent *event);

    QStringList arguments_;
    QLocale locale_;
    bool firstShow_ = false;
    // Keeps the window's outer frame where the settings put it.
    TWindowPlacement *placement_ = nullptr;
    quint64 lastTabRelease_ = 0;
    bool tabInsertedThisPress_ = false;
    bool clipboardHasText_ = false;
};
