#pragma once
// The status bar's panels: the caret's line and column (in characters), the
// modified marker, the file's size as it will be saved, a free panel, the
// file's code page and its line breaks, and, only while they have something
// to say, the zoom and the search.
// The refreshes on every keystroke and caret move ask the editor only for
// what it knows without walking the text: its length, the caret's block and
// its counts of line breaks.

#include "document/SavedSize.h"

#include <cstdint>

class QString;
struct TFileCodePage;
class TRichEdit;
class TStatusBar;
class TUiStrings;

class TStatusPanels {
public:
    enum Panel { Caret, Marker, Size, Free, FilePage, LineBreaks, Zoom, Search };

    // Adds the panels to the bar.
    TStatusPanels(TStatusBar &bar, const TRichEdit &editor, const TUiStrings &strings);

    // The size, the modified marker and the line breaks. The size is the
    // file's as it will be saved (SavedSize.h): the text's length with the
    // page's mark, or a count the edits keep.
    void TextChanged();
    // The caret's line and column.
    void SelectionChanged();
    // The file's code page (its name in the user's language, so again after
    // a language file).
    void FilePageChanged(const TFileCodePage &page);
    // The editor's zoom, shown while it is not 100%.
    void ZoomChanged(int percent);
    // What the search has to say (a count of matches, a search that went on
    // from the other end); hidden when empty.
    void SearchStatus(const QString &text);

private:
    TStatusBar &bar_;
    const TRichEdit &editor_;
    const TUiStrings &strings_;
    QString lineBreaksText() const;
    const TFileCodePage *page_ = nullptr;
    TSavedSize savedSize_;
};
