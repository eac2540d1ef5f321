#pragma once
// Misspelt words underlined in the editor, through its row decorations: only
// the rows on the screen are looked at, each with a bounded stretch of its
// line around it (a 5 MB line costs what its visible part costs). A row
// whose bytes were checked before is not split again (see CheckedRows), and
// verdicts come from the checker's per-word cache, so an edit splits the
// rows it touched, asks the dictionaries about their new words and nothing
// else.

#include "spell/CheckedRows.h"
#include "codepage/TextEncoding.h"
#include "spell/SpellChecker.h"

#include <QTimer>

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
    CheckedRows rows_;
    unsigned generation_ = 0; // the checker's, when rows_ was filled
    TextEncoding encoding_ = TextEncoding::Windows1251; // of the rows kept
    std::vector<WordSpan> misspelt_; // reused by decorate()
    QTimer waiting_; // while the dictionaries load: the rows are decorated once they are in
};
