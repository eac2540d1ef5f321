/*
 * Builds the menus that choose a document's file code page, its line breaks, the page of new text
 * and a recent file. The constructor creates the fixed actions once, mostly without text; Update
 * fills in names and ticks from the session each time a menu is about to show. The recent files
 * are instead rebuilt from scratch by UpdateRecent. Choices go straight to the session, except the
 * page of new text, which goes out through the OnNewTextPage hook.
 */
#include "document/FilePageMenus.h"

#include "convert/ConvertTexts.h"
#include "document/DocumentSession.h"
#include "document/RecentFiles.h"
#include "document/StatusText.h"
#include "codepage/FileCodePage.h"
#include "file/FileIdentity.h"

#include <QActionGroup>
#include <QMenu>

namespace {

// Read as offers UTF-8 once: a byte-order mark is kept as the file has it.
bool offeredForReading(const TFileCodePage &page) {
    return !(page.kind == TFileCodePage::Kind::Utf8 && page.byteOrderMark);
}

// Pages are compared by address, so both sides must point to the same page objects. For reading, a
// document in UTF-8 with a byte-order mark still ticks the single UTF-8 entry; for saving, the two
// forms are ticked apart.
bool samePage(const TFileCodePage &a, const TFileCodePage &b, bool forReading) {
    if (forReading && a.kind == TFileCodePage::Kind::Utf8)
        return b.kind == TFileCodePage::Kind::Utf8;
    return &a == &b;
}

QMenu *makeMenu(QWidget *parent, const char *name, const QString &title) {
    auto *menu = new QMenu(title, parent);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

} // namespace

TFilePageMenus::TFilePageMenus(TDocumentSession &session, const TUiStrings &strings, QWidget *parent)
    : QObject(parent), session_(session), strings_(strings) {
    ReadAs = makeMenu(parent, "FileReadAs", QStringLiteral("&Read as"));
    SaveIn = makeMenu(parent, "FileSaveIn", QStringLiteral("Save &in"));
    Recent = makeMenu(parent, "FileRecent", QStringLiteral("Recent &files"));
    LineBreaks = makeMenu(parent, "LineBreaks", QString());
    NewText = makeMenu(parent, "FileNewTextPage", QString());
    pageMenu_ = makeMenu(parent, "FilePageMenu", QString());
    pageMenu_->addMenu(ReadAs);
    pageMenu_->addMenu(SaveIn);
    pageMenu_->addSeparator();
    pageMenu_->addMenu(NewText);

    // Update finds these actions by position, so they must be added in the order of
    // FileCodePages() and stand before any other entry of their menu.
    for (const TFileCodePage *page : FileCodePages()) {
        if (offeredForReading(*page)) {
            QAction *read = ReadAs->addAction(QString());
            read->setObjectName(QLatin1String(page->key.data(), qsizetype(page->key.size())));
            read->setCheckable(true);
            // A click flips the tick even when the session then cancels or refuses the reading;
            // the next Update sets it right.
            connect(read, &QAction::triggered, this, [this, page] { session_.ReadAs(*page); });
        }
        QAction *save = SaveIn->addAction(QString());
        save->setObjectName(QLatin1String(page->key.data(), qsizetype(page->key.size())));
        save->setCheckable(true);
        connect(save, &QAction::triggered, this, [this, page] { session_.SaveIn(*page); });
    }
    SaveIn->addSeparator();
    SaveIn->addMenu(NewText);
    for (const char *key : {"windows-1251", "utf-8"}) {
        const TFileCodePage *page = FindFileCodePage(key);
        // The object name is the page's key, by which Update finds the page again.
        QAction *item = NewText->addAction(QString());
        item->setObjectName(QLatin1String(key));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, page] {
            // The hook is looked up at the click, so it may be set after construction.
            if (OnNewTextPage)
                OnNewTextPage(*page);
        });
    }
    for (LineBreak style : {LineBreak::CrLf, LineBreak::Lf, LineBreak::Cr}) {
        QAction *item = LineBreaks->addAction(LineBreakName(style));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, style] { session_.SetLineBreaks(style); });
    }
    for (QMenu *menu : {ReadAs, SaveIn, LineBreaks, NewText})
        connect(menu, &QMenu::aboutToShow, this, &TFilePageMenus::Update);
    // A disabled submenu cannot be opened to fire this signal, so once the list was empty only a
    // direct call of UpdateRecent enables it again.
    connect(Recent, &QMenu::aboutToShow, this, &TFilePageMenus::UpdateRecent);
    Update();
    UpdateRecent();
}

void TFilePageMenus::Update() {
    const TFileCodePage &current = *session_.FilePage;
    // A file that is not there yet cannot be read again.
    ReadAs->setEnabled(!session_.IsUntitled);
    const QList<QAction *> reads = ReadAs->actions();
    const QList<QAction *> saves = SaveIn->actions();
    // Two counters, because a page not offered for reading moves only s on: if the second of three
    // pages is such a one, the third is read action 1 but save action 2.
    int r = 0, s = 0;
    for (const TFileCodePage *page : FileCodePages()) {
        const QString name = FilePageName(strings_, *page);
        if (offeredForReading(*page)) {
            QAction *read = reads.at(r++);
            read->setText(name);
            read->setChecked(samePage(*page, current, true));
        }
        QAction *save = saves.at(s++);
        save->setText(name);
        save->setChecked(samePage(*page, current, false));
    }
    NewText->setTitle(strings_.str("new text page"));
    for (QAction *item : NewText->actions()) {
        const TFileCodePage *page = FindFileCodePage(item->objectName().toStdString());
        item->setText(FilePageName(strings_, *page));
        item->setChecked(page == &session_.NewTextPage());
    }
    // The styles: none is checked in a text that mixes them.
    const auto &editorBreaks = LineBreaks->actions();
    // Same order as the constructor added the actions.
    const LineBreak styles[] = {LineBreak::CrLf, LineBreak::Lf, LineBreak::Cr};
    for (int i = 0; i < 3; ++i)
        editorBreaks.at(i)->setChecked(!session_.MixedLineBreaks() && session_.LineBreakStyle() == styles[i]);
}

void TFilePageMenus::UpdateRecent() {
    // Also deletes the old actions, which the menu owns, and their connections with them.
    Recent->clear();
    const std::vector<TRecentFile> files = session_.Recent ? session_.Recent->List() : std::vector<TRecentFile>{};
    int number = 0;
    for (const TRecentFile &file : files) {
        const FilePath name(file.path);
        // "&1 /home/ann/letter.txt"; a "&" in the path is shown as written.
        QString label = QString::number(++number) + QLatin1Char(' ') +
                        QString(name.shown()).replace(QLatin1Char('&'), QStringLiteral("&&"));
        // Only 1 to 9 get a mnemonic: "&10" would claim the key 1 a second time.
        if (number < 10)
            label.prepend(QLatin1Char('&'));
        QAction *item = Recent->addAction(label);
        // A file that is gone stays in the list, shown but not offered.
        item->setEnabled(IsRegularFile(name));
        // The name is captured by value, since the list it came from ends with this call.
        connect(item, &QAction::triggered, this, [this, name] { session_.OpenRecentFile(name); });
    }
    Recent->setEnabled(!files.empty());
}

void TFilePageMenus::PopupPageMenu(QPoint globalPos) {
    // The page menu's own aboutToShow is not connected, so its entries' titles and enabled state
    // are refreshed here.
    Update();
    pageMenu_->popup(globalPos);
}

void TFilePageMenus::PopupLineBreaksMenu(QPoint globalPos) {
    Update();
    LineBreaks->popup(globalPos);
}
