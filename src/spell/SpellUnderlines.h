#pragma once
// Misspelt words underlined in the editor: only the words of the runs on
// the screen are looked at, each window read from the document is bounded
// (a 5 MB line costs what its visible part costs), and verdicts come from
// the checker's per-word cache, so an edit asks the dictionaries about the
// new words of the rows it touched and nothing else.

#include "spell/SpellChecker.h"

#include <optional>
#include <vector>

class TRichEditEx;

class SpellUnderlines {
public:
    // Hooks itself into the editor's decorations; off until switched on.
    SpellUnderlines(TRichEditEx &editor, SpellChecker &checker);
    ~SpellUnderlines();

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // After the checker's verdicts changed (a word ignored or added).
    void refresh();

    // The misspelt word at a document position, when checking is on.
    struct Word {
        int start = 0;
        int length = 0;
    };
    std::optional<Word> misspeltAt(int position);

    // The misspelt words overlapping the document range [from, to), all
    // within one line, in document positions.
    std::vector<Word> misspeltIn(int from, int to);

private:
    TRichEditEx &editor_;
    SpellChecker &checker_;
    bool enabled_ = false;
};
