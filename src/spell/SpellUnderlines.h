#pragma once
// Misspelt words underlined in the editor, through its row decorations: only
// the rows on the screen are looked at, each with a bounded stretch of its
// line around it (a 5 MB line costs what its visible part costs), and
// verdicts come from the checker's per-word cache, so an edit asks the
// dictionaries about the new words of the rows it touched and nothing else.

#include "spell/SpellChecker.h"

#include <optional>
#include <vector>

class TRichEditEx;
struct DecoratedRow;
struct Decoration;

class SpellUnderlines {
public:
    // Off until switched on.
    SpellUnderlines(TRichEditEx &editor, SpellChecker &checker);
    ~SpellUnderlines();

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // After the checker's verdicts changed (a word ignored or added).
    void refresh();
    // After link detection was switched: words inside links are skipped
    // while it is on, which needs more of the line around each row.
    void linkDetectionChanged();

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
    void install();
    void decorate(const DecoratedRow &row, std::vector<Decoration> &out);

    TRichEditEx &editor_;
    SpellChecker &checker_;
    bool enabled_ = false;
    bool links_ = false; // link detection as the decorator was installed
};
