#pragma once
// The main window TForm1 and the state of the main unit: the editor, the
// command set, the status bar, the dialogs' states, the current document and
// the remembered settings. Handlers are implemented in the folder of the
// subsystem they belong to.

#include "lang/UiStrings.h"
#include "platform/Dialogs.h"
#include "platform/Font.h"
#include "settings/SettingsRecord.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>
#include <string>

class Printer;
class QLabel;
class QMenu;
class QPrinter;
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
class TCodePageBar;
class TSpelling;
enum class CodePage;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // What the entry point hands over: the executable's directory (with a
    // trailing separator; tests give a temporary one) and the arguments as
    // the process received them, the program path first.
    struct Startup {
        QString exeDir;
        QStringList arguments;
    };

    TForm1(TApplication &application, Startup startup, QWidget *parent = nullptr);
    ~TForm1() override;

    // Creates the four dialogs, hidden, after the main window.
    void CreateDialogs();

    TApplication &Application;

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

    TFileDialogState OpenDialog, SaveDialog, OpenLangDialog;

    TAboutForm *AboutForm = nullptr;
    TGoForm *GoForm = nullptr;
    TPSForm *PSForm = nullptr;
    TCForm *CForm = nullptr;

    // ---- state of the main unit ------------------------------------------
    TSettingsRecord Settings{};
    TUiStrings UiStrings;
    QString CurrentFileName;
    bool IsUntitled = false;
    QString ExeDir;
    bool FirstShow = false;
    QStringList Arguments;
    // Opens the document named on the command line, if any.
    void OpenCommandLineDocument();
    std::unique_ptr<TFont> WindowsTextFont, DosTextFont;

    // ---- start-up and lifecycle ------------------------------------------
    void FormCreate();
    void FormShow();
    void FormKeyPress(QChar key);
    bool FormCloseQuery();
    void FormClose();

    // ---- command set ------------------------------------------------------
    void ActionListUpdate();
    void FileNewUpdate(TAction &action);
    QWidget *FocusedWindow() const;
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
    void FileExitExecute();
    void HelpAboutExecute();
    void RichEditMouseWheelDown(bool &handled);
    void RichEditMouseWheelUp(bool &handled);
    void RichEditKeyUp(int &key, Qt::KeyboardModifiers shift);
    void RichEditMouseUp(Qt::MouseButton button, QPoint pos);
    // The system's wheel-scroll-lines setting; tests replace it.
    std::function<int()> WheelScrollLines;
    // Whether the clipboard holds text, cached from its change signal.
    bool ClipboardHasText() const { return clipboardHasText_; }

    // ---- settings -----------------------------------------------------------
    void LoadSettings();
    void SaveSettings();
    // Keeps the window's outer frame where the settings put it.
    TWindowPlacement *Placement = nullptr;

    // ---- documents and status bar --------------------------------------------
    void NewDocument();
    bool OpenDocument(const QString &path);
    bool CloseDocument();
    bool SaveDocument(const QString &path);
    bool SaveDocumentAs();
    bool SaveCurrent();
    void UpdateTitle();
    void FileNewExecute();
    void FileOpenExecute();
    void FileSaveExecute();
    void FileSaveAsExecute();
    void RichEditChange();
    void RichEditSelectionChange();

    // ---- language files -------------------------------------------------------
    void LoadLanguageFile(const QString &path);
    void ApplyLanguageEntry(const std::string &key, const std::string &value);
    void ViewLanguageExecute();

    // ---- conversions -----------------------------------------------------------
    void EditChangeCaseExecute();
    void EditConvertToWinExecute();
    void EditConvertToDosExecute();
    void EditConvertTo8Execute();
    void EditConvert8ToWinExecute();
    // Converts the selection, or the whole text when nothing is selected, as
    // one undoable replacement; the caret goes to the start.
    void ConvertSelectionOrText(std::string (*convert)(std::string_view));

    // ---- code pages beyond Windows-1251 ------------------------------------------
    TAction *EditConvertUtf8ToWin = nullptr, *EditConvertToUtf8 = nullptr, *EditConvertDetect = nullptr;
    void EditConvertUtf8ToWinExecute();
    void EditConvertToUtf8Execute();
    void EditConvertDetectExecute();
    // The bar above the editor that offers converting an opened file in
    // another Russian code page; BarCodePage is the code page it names.
    TCodePageBar *CodePageBar = nullptr;
    CodePage BarCodePage{};
    void CreateCodePageBar();
    // Shows the bar when the text just opened is in another Russian code page.
    void OfferCodePageConversion();
    void HideCodePageBar();
    void CodePageBarConvert();

    // ---- spelling ------------------------------------------------------------------
    // View > Check spelling, and the popup menu's "Add to dictionary" and
    // "Ignore" for the misspelt word under a right-click.
    TAction *ViewSpelling = nullptr, *SpellAddWord = nullptr, *SpellIgnoreWord = nullptr;
    std::unique_ptr<TSpelling> Spelling;
    void CreateSpelling();
    void ViewSpellingExecute();
    // Readies the popup menu's spelling items for a right-click at pos.
    void PrepareSpellingPopup(QPoint pos);

    // ---- search and navigation --------------------------------------------------
    void SearchFindExecute();
    void SearchReplaceExecute();
    void SearchNextR();
    void SearchGoToPositionExecute();
    void StatusBarDblClick();
    void SearchNextExecute(TFindDialog *dialog);
    void FindDialog1Find();
    void FindDialog1Show();
    void FindDialog1Close();
    void ReplaceDialog1Replace(bool all);
    void CreateSearchDialogs();
    TFindDialog *FindDialog1 = nullptr;
    TReplaceDialog *ReplaceDialog1 = nullptr;
    // The mouse cursor's place on the screen; tests replace it.
    std::function<QPoint()> CursorPos;

    // ---- printing and links ------------------------------------------------------
    void SetUrlDetection(bool on);
    void FilePrintExecute();
    void FilePageSetupExecute();
    // Selects the link at start (document positions) and opens its text.
    void RichEditLinkClick(int start, int length);
    // The error box for a link the system could not open.
    void ShowLinkError(const QString &link);
    // Hands a clicked link to the system (QDesktopServices); false when it
    // could not be opened. Tests replace it.
    std::function<bool(const QString &)> OpenLink;
    // The current printer, made on first use (asking the system for its
    // printers takes time): one QPrinter for the whole run, so the choices
    // made in the print and printer-setup dialogs stay.
    QPrinter &PrinterDevice();
    Printer &CurrentPrinter();

    // The command a shortcut key runs, by the search order of the menus;
    // null when none carries it.
    TAction *FindShortcutTarget(const QKeySequence &key) const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createActions();
    void createMenus();
    void createToolBar();
    void selectFont(bool first);
public:
    // The editor shows the selected display font.
    void ApplyEditorFont();
private:
    void changeFont(TFont &font, TAction *selectedWhen);
    bool handleShortcut(QKeyEvent *event, bool overrideOnly);
    // Follows the Tab key's presses and releases, so that a held key, however
    // its repeats arrive, inserts one tab.
    void trackTabKey(const QKeyEvent *event);
    quint64 lastTabRelease_ = 0;
    bool tabInsertedThisPress_ = false;

    bool clipboardHasText_ = false;
    bool closing_ = false;
    std::unique_ptr<QPrinter> printerDevice_;
    std::unique_ptr<Printer> printer_;
};
