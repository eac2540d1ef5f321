#pragma once
// Find and replace over the document's bytes: the dialog's options, the
// selection test of Replace and the Replace All run, all on the one byte
// matcher (codepage/ByteSearch.h).

#include "codepage/ByteSearch.h"
#include "codepage/TextEncoding.h"
#include "text/LineBreaks.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The search options for the dialog options (frWholeWord, frMatchCase);
// nothing else of the dialog's options reaches the search.
unsigned SearchOptionsFromDialog(unsigned dialogOptions);

// True when the selected text equals the find text: byte for byte with match
// case, otherwise after both are lower-cased. Whole word plays no part.
bool SelectionMatches(std::string_view selected, std::string_view findText, bool matchCase);

// What a Replace All run does to the text, as one edit: the bytes
// [from, from + length) of the old text give way to `replacement`.
struct TReplaceAllResult {
    int count = 0;           // number of replacements; 0 leaves the text alone
    int from = 0;            // start of the changed range in the old text
    int length = 0;          // length of the changed range in the old text
    std::string replacement; // what takes the range's place
    int caret = 0;           // behind the last inserted replacement, in the new text
    bool stoppedAtLimit = false; // a further match was left alone: the text would outgrow maxTextLength
    TextLines lines; // ReplaceAllWhole: the lines of the new text, found as it was written
};

// Largest text the editor control holds.
constexpr int MaxTextLength = 0x7FFFFFF0;

// Replace All from `start`: every match from there on, in the text's
// encoding (a case-blind match in UTF-8 may differ in length from findText), each searched for
// after the previous replacement (which is never searched again), whole word
// judged against the text as replaced so far. One pass, linear in the text
// plus the replacements. Matches that would make the text longer than
// maxTextLength are left alone. progress, when given, is told now and then
// how far into the text the run is.
// The text may be in two pieces (the editor's halves), read in place.
using TReplaceProgress = std::function<void(int64_t done, int64_t total)>;
TReplaceAllResult ReplaceAll(SplitText text, int start, std::string_view findText, std::string_view replaceText,
                             unsigned options, int maxTextLength = MaxTextLength,
                             const TReplaceProgress &progress = {},
                             TextEncoding encoding = TextEncoding::Windows1251);
inline TReplaceAllResult ReplaceAll(std::string_view text, int start, std::string_view findText,
                                    std::string_view replaceText, unsigned options,
                                    int maxTextLength = MaxTextLength, const TReplaceProgress &progress = {},
                                    TextEncoding encoding = TextEncoding::Windows1251) {
    return ReplaceAll(SplitText(text), start, findText, replaceText, options, maxTextLength, progress, encoding);
}

// Replace All as above, but the result's range is the whole text and its
// replacement all of the new text, written into `storage` (an empty string
// whose capacity it uses: the editor's own storage), so that applied as one
// whole-text replacement the text is read once and written once; its lines
// are found as it is written (result.lines). No match: count 0 and nothing
// written.
TReplaceAllResult ReplaceAllWhole(SplitText text, int start, std::string_view findText,
                                  std::string_view replaceText, unsigned options, int maxTextLength,
                                  const TReplaceProgress &progress, std::string storage,
                                  TextEncoding encoding = TextEncoding::Windows1251);

// The text after applying a Replace All result.
std::string ApplyReplaceAll(std::string_view text, const TReplaceAllResult &result);
