// The document's life: New, Open, Save, Save As and the save question.

#include "document/DocumentSession.h"

#include "document/RecentFiles.h"
#include "convert/ConvertTexts.h"
#include "document/BackupQuestion.h"
#include "document/UntitledName.h"
#include "lang/UiStrings.h"
#include "platform/Application.h"
#include "file/FileNames.h"
#include "platform/LongWork.h"
#include "platform/ProgramOptions.h"
#include "file/SafeSave.h"
#include "file/CodePageFile.h"
#include "file/FileIdentity.h"
#include "editor/RichEditEx.h"
#include "recovery/DocumentRecovery.h"
#include "search/GoToPosition.h"
#include "settings/SettingsRecord.h"

#include <QCoreApplication>
#include <QMainWindow>

#include <QDateTime>

#include <algorithm>
#include <exception>
#include <new>
#include <optional>

namespace {

// A message names a file (as shown) or a page after a blank and ends with
// "." or "?".
QString messageText(const QString &text, const QString &name, QChar end) {
    return text + QLatin1Char(' ') + name + end;
}

// A failure message, with the system's reason on a line of its own.
QString failureText(const QString &text, const FilePath &path, const QString &reason) {
    const QString message = messageText(text, path.shown(), QLatin1Char('.'));
    return reason.isEmpty() ? message : message + QLatin1Char('\n') + reason;
}

} // namespace

TDocumentSession::TDocumentSession(TApplication &application, QMainWindow &window, TRichEditEx &editor,
                                   const TUiStrings &strings, TSettingsRecord &settings)
    : application_(application), window_(window), editor_(editor), strings_(strings), settings_(settings) {
    OpenDialog.filter = SaveDialog.filter = QCoreApplication::translate(
        "TDocumentSession", "Text Files (*.txt)|*.txt|Language Files (*.lng)|*.lng|All Files (*.*)|*.*");
    Recovery = std::make_unique<TDocumentRecovery>(application, window, editor);
    Recovery->OnOpenFile = [this](const FilePath &path, const std::string &pageKey) {
        return OpenDocument(path, pageKey.empty() ? nullptr : FindFileCodePage(pageKey));
    };
    Recovery->OnPageKey = [this] { return std::string(FilePage->key); };
    Recovery->OnRestoredPage = [this](const std::string &pageKey) {
        if (const TFileCodePage *page = FindFileCodePage(pageKey); page && page != FilePage) {
            FilePage = page;
            editor_.SetEncoding(EncodingOf(*page)); // the journal's bytes are in the page's encoding
            pageKept_ = true;
            pageChanged();
        }
    };
    Recovery->OnNewDocument = [this] {
        NewDocument();
        return IsUntitled && !editor_.Modified() && editor_.GetTextLen() == 0;
    };
    Recovery->OnChange = [this] { changed(); };
}

// The editor outlives the session (a child widget of the window, whose
// members go first).
TDocumentSession::~TDocumentSession() { watchAsciiFile(false); }

void TDocumentSession::changed() const {
    if (OnChange)
        OnChange();
}

void TDocumentSession::ApplySettings() {
    SaveDialog.filterIndex = settings_.SaveFilterIndex;
    OpenDialog.filterIndex = settings_.OpenFilterIndex;
}

bool TDocumentSession::CanSave() const { return editor_.Modified() || IsUntitled; }

bool TDocumentSession::CloseDocument() {
    if (editor_.Modified()) {
        const int answer =
            application_.MessageBox(messageText(strings_.str("save changes"), CurrentFileName.shown(), QLatin1Char('?')),
                                    strings_.str("warning"), mb::YesNoCancel | mb::IconQuestion);
        if (answer == mb::IdCancel)
            return false;
        // A failed or cancelled save must not throw the text away.
        if (answer == mb::IdYes && !SaveCurrent())
            return false;
    }
    RememberDocument(); // the caret and the view, for the next open
    Recovery->DocumentClosed();
    watchAsciiFile(false);
    editor_.Clear();
    takeNewTextPage();
    OpenedPage = {};
    pageKept_ = false;
    editor_.SetLineBreakStyle(LineBreak::CrLf); // the style of a document of our own
    editor_.SetModified(false);
    editor_.ClearUndo();
    editor_.SetTextLimit(TRichEdit::MaxTextLimit);
    if (OnClose)
        OnClose();
    pageChanged();
    changed();
    return true;
}

void TDocumentSession::NewDocument() {
    if (!CloseDocument())
        return;
    const QString dir = GetPath(settings_.LastDir);
    IsUntitled = true;
    CurrentFileName = FilePath(dir + UntitledName(dir));
    Recovery->DocumentNew(CurrentFileName);
    UpdateTitle();
    changed();
    pageChanged(); // Windows-1251 again, not the last file's page
}

// Loads the file into the editor in page (or the page remembered for it, or
// the one recognised); where that page is not lossless for the file, the
// file is read as Windows-1251 if fallBack is set and refused otherwise
// (the editor keeps its text). OpenedPage says what happened. False when the
// file could not be read or the page was refused; a failure to read is told.
bool TDocumentSession::load(const FilePath &path, const TFileCodePage *page, bool fallBack) {
    const std::optional<TRecentFile> remembered = Recent ? Recent->Find(path.name()) : std::nullopt;
    const TFileCodePage *chosen = page;
    if (!chosen && remembered)
        chosen = FindFileCodePage(remembered->page.toStdString());
    const TFileCodePage *tried = nullptr;
    bool asciiOnly = false;
    TPageLoad loaded;
    loadedFingerprint_.reset();
    QString reason; // the system's, for a file error
    bool read = true;
    {
        TLongWork work(&window_);
        editor_.OnProgress = work.Reporter();
        try {
            loaded = LoadInPage(
                [&](const LoadFilter &filter) { loadedFingerprint_ = editor_.LoadFromFile(path, filter); },
                [&](std::string_view bytes, const TUtf8Census &census) -> const TFileCodePage & {
                    tried = &PageToTry(bytes, chosen, RecognisePages, &census);
                    // Plain ASCII reads the same in every page: it takes the
                    // page of new text, unless a page was asked for.
                    asciiOnly = !chosen && tried == &Windows1251Page() && census.ascii();
                    if (asciiOnly)
                        tried = newTextPage_;
                    return *tried;
                },
                fallBack);
        } catch (const EFileError &e) {
            read = false;
            reason = QString::fromStdString(e.what());
        } catch (const std::exception &) { // no memory for a huge file
            read = false;
        }
        editor_.OnProgress = nullptr;
    }
    if (!read) {
        application_.MessageBox(failureText(strings_.str("can't open"), path, reason), strings_.str("error"),
                                mb::Ok | mb::IconError);
        return false;
    }
    TOpenedPage opened;
    if (loaded.unfit) {
        opened.how = TOpenedPage::How::NotLossless;
        opened.wanted = tried;
        opened.unfit = loaded.unfit;
    } else if ((loaded.page->kind != TFileCodePage::Kind::Windows1251 && !asciiOnly) || chosen) {
        opened.how = chosen ? TOpenedPage::How::Chosen : TOpenedPage::How::Recognised;
    }
    if (!fallBack && loaded.unfit) {
        application_.MessageBox(UnfitText(strings_,
                                          messageText(strings_.str("can't read as"),
                                                      FilePageName(strings_, *tried), QLatin1Char('.')),
                                          loaded.unfit, "no place in win"),
                                strings_.str("error"), mb::Ok | mb::IconError);
        return false;
    }
    opened.page = loaded.page;
    opened.ascii = asciiOnly;
    editor_.SetEncoding(EncodingOf(*loaded.page));
    OpenedPage = opened;
    FilePage = loaded.page;
    pageKept_ = opened.how == TOpenedPage::How::Chosen || opened.how == TOpenedPage::How::Recognised;
    watchAsciiFile(asciiOnly && FilePage == &Windows1251Page());
    if (remembered && !page)
        restoreView(*remembered);
    return true;
}

bool TDocumentSession::OpenDocument(const QString &path, const TFileCodePage *page) {
    return OpenDocument(FilePath(path), page);
}

bool TDocumentSession::OpenDocument(const FilePath &path, const TFileCodePage *page) {
    if (!CloseDocument())
        return false;
    cutKept_ = OfferPendingBackup(application_, strings_, path) == BackupAnswer::Kept;
    const bool loaded = load(path, page, true);
    if (!loaded)
        editor_.Clear();
    CurrentFileName = path;
    IsUntitled = !loaded;
    editor_.SetModified(false);
    pageChanged(); // the page first: the size panel counts the text as it will be saved there
    changed();
    UpdateTitle();
    if (!loaded) {
        Recovery->DocumentNew(CurrentFileName);
        return false;
    }
    Recovery->DocumentOpened(CurrentFileName, loadedFingerprint_);
    if (cutKept_) // the copy waits; a save asks before it goes
        Recovery->Tell(CutSaveNotice(CurrentFileName));
    RememberDocument();
    if (OnOpen)
        OnOpen();
    return true;
}

bool TDocumentSession::ReadAs(const TFileCodePage &page) {
    if (IsUntitled)
        return false;
    if (editor_.Modified() &&
        application_.MessageBox(messageText(strings_.str("lose changes"), CurrentFileName.shown(), QLatin1Char('?')),
                                strings_.str("warning"), mb::YesNo | mb::IconQuestion) != mb::IdYes)
        return false;
    if (!load(CurrentFileName, &page, false))
        return false;
    editor_.ClearUndo();
    editor_.SetModified(false);
    // The text read again is the journal's new start.
    Recovery->DocumentClosed();
    Recovery->DocumentOpened(CurrentFileName, loadedFingerprint_);
    pageChanged(); // the page first: the size panel counts the text as it will be saved there
    changed();
    RememberDocument();
    if (OnOpen)
        OnOpen();
    return true;
}

bool TDocumentSession::MakeUtf8() {
    const TFileCodePage *utf8 = FilePage->kind == TFileCodePage::Kind::Utf8 ? FilePage : FindFileCodePage("utf-8");
    if (editor_.Encoding() != TextEncoding::Utf8) {
        try {
            editor_.ConvertToUtf8();
        } catch (const std::exception &) { // no memory, or past the editor's limit
            application_.MessageBox(strings_.str("out of memory"), strings_.str("error"), mb::Ok | mb::IconError);
            return false;
        }
    }
    if (utf8 != FilePage) {
        FilePage = utf8;
        pageKept_ = true;
    }
    changed();
    pageChanged();
    return true;
}

void TDocumentSession::SaveIn(const TFileCodePage &page) {
    if (&page == FilePage)
        return;
    // A one-byte document to be saved in UTF-8 becomes a UTF-8 document.
    if (page.kind == TFileCodePage::Kind::Utf8 && editor_.Encoding() != TextEncoding::Utf8 && !MakeUtf8())
        return;
    FilePage = &page;
    pageKept_ = true;
    editor_.SetModified(true);
    changed();
    pageChanged();
}

void TDocumentSession::SetLineBreaks(LineBreak style) {
    if (!editor_.MixedLineBreaks() && editor_.lineBreakStyle() == style)
        return;
    editor_.ConvertLineBreaks(style);
    changed();
    pageChanged();
}

LineBreak TDocumentSession::LineBreakStyle() const { return editor_.lineBreakStyle(); }

bool TDocumentSession::MixedLineBreaks() const { return editor_.MixedLineBreaks(); }

void TDocumentSession::OpenRecentFile(const FilePath &path) { openAndRemember(path); }

void TDocumentSession::RememberDocument() {
    if (!Recent || IsUntitled || CurrentFileName.isEmpty())
        return;
    TRecentFile file;
    file.path = ExpandFileName(CurrentFileName.name());
    if (pageKept_)
        file.page = QString::fromLatin1(FilePage->key.data(), qsizetype(FilePage->key.size()));
    file.caret = editor_.SelStart();
    file.firstLine = editor_.FirstVisibleLine();
    Recent->Remember(file);
    if (OnRecentChange)
        OnRecentChange();
}

void TDocumentSession::restoreView(const TRecentFile &file) {
    const qint64 caret = std::clamp<qint64>(file.caret, 0, editor_.GetTextLen());
    editor_.SetSelStart(int(caret));
    const qint64 lines = editor_.LineCount();
    const qint64 top = std::clamp<qint64>(file.firstLine, 0, std::max<qint64>(lines - 1, 0));
    editor_.ScrollLines(int(top - editor_.FirstVisibleLine()));
}

void TDocumentSession::SetNewTextPage(const TFileCodePage &page) {
    newTextPage_ = page.kind == TFileCodePage::Kind::Utf8 ? &page : &Windows1251Page();
    // The untitled document of a start or of File > New, still untouched,
    // is new text too.
    if (IsUntitled && !editor_.Modified() && editor_.GetTextLen() == 0 && FilePage != newTextPage_) {
        takeNewTextPage();
        changed();
        pageChanged();
    }
}

void TDocumentSession::takeNewTextPage() {
    FilePage = newTextPage_;
    editor_.SetEncoding(EncodingOf(*FilePage));
}

namespace {

// A Russian letter of Windows-1251: А to я, Ё and ё.
bool holdsRussianLetter(const SplitText &text, int pos, int length) {
    const SplitText part = text.sub(static_cast<size_t>(pos), static_cast<size_t>(length));
    for (std::string_view piece : {part.first, part.second})
        for (const char c : piece) {
            const auto b = static_cast<unsigned char>(c);
            if (b >= 0xC0 || b == 0xA8 || b == 0xB8)
                return true;
        }
    return false;
}

} // namespace

void TDocumentSession::watchAsciiFile(bool on) {
    if (asciiWatch_ >= 0 && !on) {
        editor_.RemoveTextListener(asciiWatch_);
        asciiWatch_ = -1;
    }
    if (on && asciiWatch_ < 0) {
        asciiTold_ = false;
        asciiWatch_ = editor_.AddTextListener([this](const TextChange &change) {
            // Only what went in is looked at, so a key costs what it types.
            // Once for the file; the listener stays until the file closes
            // (one may not go while the document tells its listeners).
            if (asciiTold_ || change.inserted == 0 || editor_.Encoding() != TextEncoding::Windows1251 ||
                FilePage != &Windows1251Page() || !holdsRussianLetter(editor_.TextHalves(), change.position, change.inserted))
                return;
            asciiTold_ = true;
            if (OnAsciiFileTakesCyrillic)
                OnAsciiFileTakesCyrillic();
        });
    }
}

void TDocumentSession::pageChanged() const {
    if (OnPageChange)
        OnPageChange();
}

bool TDocumentSession::SaveDocument(const QString &path) { return SaveDocument(FilePath(path)); }

bool TDocumentSession::SaveDocument(const FilePath &path) {
    // A file this document was not read from (an untitled document, one whose
    // open was refused, another name) is replaced only when the user says so.
    const bool own = !IsUntitled && SameFileName(path.name(), CurrentFileName.name());
    if (!own && !confirmReplace(path))
        return false;
    return saveTo(path);
}

bool TDocumentSession::confirmReplace(const FilePath &path) {
    // A folder or a device is not replaced; the save says why.
    if (!IsRegularFile(path) && !IsSymbolicLink(path))
        return true;
    // The file dialog's own question, in its words and the user's language
    // (Qt's translation of them, not one of ours).
    static const char *const dialog = "QFileDialog";
    static const char *const exists = "%1 already exists.\nDo you want to replace it?";
    static const char *const caption = "Save As";
    const QString question = QCoreApplication::translate(dialog, exists).arg(path.shown());
    return application_.MessageBox(question, QCoreApplication::translate(dialog, caption),
                                   mb::YesNo | mb::IconQuestion | mb::DefaultNo) == mb::IdYes;
}

bool TDocumentSession::saveTo(const FilePath &path) {
    if (!Recovery->ConfirmSave(path))
        return false;
    // A copy kept from a cut save goes only when the user says so: asked of
    // the file this document holds when its open kept one, and of any other
    // file there (another window may have left one).
    const bool own = !IsUntitled && SameFileName(path.name(), CurrentFileName.name());
    if ((own ? cutKept_ : IsRegularFile(path)) && !ConfirmSaveOverCutFile(application_, path))
        return false;
    // The journal's base is fingerprinted beside the write; waited for
    // before any question, so that nothing can change the text under it.
    std::future<uint64_t> fingerprint = Recovery->FingerprintAside();
    const auto settle = [&fingerprint] {
        if (fingerprint.valid())
            fingerprint.wait();
    };
    // Only a save of the document's own file can leave its journal behind.
    if (own)
        Recovery->SaveBegins();
    try {
        TLongWork work(&window_);
        editor_.OnProgress = work.Reporter();
        const TUnfit unfit = SaveInPage(editor_.TextHalves(), editor_.Encoding(), path, *FilePage, editor_.OnProgress);
        editor_.OnProgress = nullptr;
        if (unfit) {
            if (own)
                Recovery->SaveFailed();
            settle();
            return saveRefused(unfit);
        }
    } catch (const std::exception &e) {
        editor_.OnProgress = nullptr;
        if (own)
            Recovery->SaveFailed();
        settle();
        // The reason of a file error is the system's ("No space left on
        // device"); anything else (no memory) has none to show.
        const bool fileError = dynamic_cast<const EFileError *>(&e) != nullptr;
        application_.MessageBox(
            failureText(strings_.str("can't save"), path, fileError ? QString::fromStdString(e.what()) : QString()),
            strings_.str("error"), mb::Ok | mb::IconError);
        return false;
    }
    IsUntitled = false;
    cutKept_ = false; // asked about and let go, or another file
    editor_.SetModified(false);
    CurrentFileName = path;
    Recovery->DocumentSaved(path, std::move(fingerprint));
    UpdateTitle();
    changed();
    RememberDocument();
    return true;
}

// The page cannot hold every character of the text: nothing was written.
// Says how many and where the first is, and offers to go there.
bool TDocumentSession::saveRefused(const TUnfit &unfit) {
    const QString sentence = strings_.str("can't save in") + QLatin1Char(' ') + FilePageName(strings_, *FilePage) + QLatin1Char(':');
    const QString question = UnfitText(strings_, sentence, unfit, "do not fit") + QLatin1Char(' ') +
                             strings_.str("go to first");
    if (application_.MessageBox(question, strings_.str("error"), mb::YesNo | mb::IconError) == mb::IdYes) {
        editor_.SetSelStart(int(unfit.offset));
        editor_.SetSelLength(1);
    }
    return false;
}

bool TDocumentSession::SaveDocumentAs() {
    SaveDialog.fileName = ExtractFileName(CurrentFileName.name());
    SaveDialog.initialDir = ExtractFilePath(CurrentFileName.name());
    if (!application_.dialogs().SaveFile(&window_, SaveDialog))
        return false;
    const QString path = ApplySaveExtension(SaveDialog.fileName, SaveDialog.filterIndex);
    // Remembered even when the write below fails.
    settings_.SaveFilterIndex = static_cast<std::uint8_t>(SaveDialog.filterIndex);
    SetPath(settings_.LastDir, ExtractFilePath(path));
    // Any file already there is replaced only when the user says so, the
    // document's own file too.
    const FilePath file(path);
    return confirmReplace(file) && saveTo(file);
}

bool TDocumentSession::SaveCurrent() { return IsUntitled ? SaveDocumentAs() : SaveDocument(CurrentFileName); }

void TDocumentSession::UpdateTitle() {
    // Cut from the shown form: the name's lone surrogates are already
    // replacement characters there, and the cut looks only at '/' and '.'.
    application_.Title = ExtractFileName(ExpandFileName(CurrentFileName.shown())) + QStringLiteral(" - Quillery");
    // "[*]" in a window title is Qt's modified-marker placeholder; doubled,
    // it shows as written, so a file name that holds it is shown whole.
    QString caption = application_.Title;
    caption.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    markShown_ = editor_.Modified();
    if (markShown_)
        caption.prepend(QLatin1Char('*'));
    window_.setWindowTitle(caption);
}

void TDocumentSession::UpdateModifiedMark() {
    if (editor_.Modified() != markShown_)
        UpdateTitle();
}

void TDocumentSession::OpenWithDialog() {
    OpenDialog.initialDir = GetPath(settings_.LastDir);
    // The dialog shows the name it held after its last use, without its
    // folder: a full path would take it to that file's folder instead.
    OpenDialog.fileName = ExtractFileName(OpenDialog.fileName);
    if (!application_.dialogs().OpenFile(&window_, OpenDialog))
        return;
    const QString path = OpenDialog.fileName;
    OpenDocument(FilePath(path));
    // Remembered whatever became of the document: cancelled or failed too.
    SetPath(settings_.LastDir, ExtractFilePath(path));
    settings_.OpenFilterIndex = static_cast<std::uint8_t>(OpenDialog.filterIndex);
}

void TDocumentSession::OpenCommandLineDocument(const QStringList &arguments) {
    const TProgramOptions options = ParseProgramOptions(arguments);
    // --encoding reads the file in that page, where it is lossless for it.
    const TFileCodePage *page = options.encoding.isEmpty() ? nullptr : FindFileCodePage(options.encoding.toStdString());
    if (options.document.isEmpty() || !OpenDocument(FilePath(options.document), page))
        return;
    if (options.line <= 0 && options.column <= 0)
        return;
    // Brought into the text as Go to position brings a typed place.
    const int line = ClampGoToValue(std::max(options.line, 1)) - 1;
    const int column = ClampGoToValue(std::max(options.column, 1));
    editor_.SetSelStart(GoToPosition(editor_.LineIndex(line), editor_.LineLength(line), column, editor_.GetTextLen()));
}

void TDocumentSession::OpenDroppedFile(const QString &path) { openAndRemember(FilePath(path)); }

void TDocumentSession::openAndRemember(const FilePath &path) {
    OpenDocument(path);
    // Remembered as File > Open remembers its folder.
    SetPath(settings_.LastDir, ExtractFilePath(path.name()));
}

void TDocumentSession::SayOutOfMemory() const {
    try {
        application_.MessageBox(strings_.str("out of memory"), strings_.str("error"), mb::Ok | mb::IconError);
    } catch (const std::bad_alloc &) {
        // Not even the message could be had: the refusal stands without it.
    }
}
