#pragma once
// The menus of the document's file: Read as and Save in (its code page),
// Recent files, and the line-break styles. File holds the first three; a
// click on the status bar's code-page panel opens the first two, one on its
// line-break panel the styles.

#include <QObject>

#include <functional>

class QMenu;
class QPoint;
class QWidget;
class TDocumentSession;
struct TFileCodePage;
class TUiStrings;

class TFilePageMenus : public QObject {
    Q_OBJECT
public:
    TFilePageMenus(TDocumentSession &session, const TUiStrings &strings, QWidget *parent);

    QMenu *ReadAs;     // "FileReadAs"
    QMenu *SaveIn;     // "FileSaveIn"
    QMenu *Recent;     // "FileRecent"
    QMenu *LineBreaks; // the three styles
    // The page of new text (Windows-1251 or UTF-8): at the end of Save in and
    // of the code-page panel's menu.
    QMenu *NewText;    // "FileNewTextPage"

    // The page of new text was chosen.
    std::function<void(const TFileCodePage &page)> OnNewTextPage;

    // Enables and checks the items for the document as it is now: run before
    // a menu shows.
    void Update();
    // The recent files as the list holds them now.
    void UpdateRecent();
    // The menu for a click on the status bar's panel (the code page's or the
    // line breaks').
    void PopupPageMenu(QPoint globalPos);
    void PopupLineBreaksMenu(QPoint globalPos);

private:
    TDocumentSession &session_;
    const TUiStrings &strings_;
    QMenu *pageMenu_;
};
