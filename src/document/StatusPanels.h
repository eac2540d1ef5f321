#pragma once
// The status bar's panels: the caret's line and column, the modified marker,
// the text's size and a free panel. Both refreshes run on every keystroke and
// caret move, so they ask the editor only for what it knows without walking
// the text: its length and the caret's block.

class TRichEdit;
class TStatusBar;

class TStatusPanels {
public:
    // Adds the panels to the bar.
    TStatusPanels(TStatusBar &bar, const TRichEdit &editor);

    // The size and the modified marker.
    void TextChanged();
    // The caret's line and column.
    void SelectionChanged();

private:
    TStatusBar &bar_;
    const TRichEdit &editor_;
};
