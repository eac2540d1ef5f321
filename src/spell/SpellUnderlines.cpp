#include "spell/SpellUnderlines.h"

#include "platform/editor/LinkDetect.h"
#include "platform/editor/RichEditEx.h"
#include "platform/editor/TextView.h"

#include <algorithm>

SpellUnderlines::SpellUnderlines(TRichEditEx &editor, SpellChecker &checker) : editor_(editor), checker_(checker) {
    editor_.OnDecorate = [this](const std::vector<TextView::VisibleRun> &runs, std::vector<TextView::Decoration> &out) {
        if (!enabled_)
            return;
        // The rows of one wrapped line follow each other without a gap:
        // read them as one.
        for (std::size_t i = 0; i < runs.size();) {
            int to = runs[i].end;
            std::size_t j = i + 1;
            while (j < runs.size() && runs[j].start == to)
                to = runs[j++].end;
            for (const Word &w : misspeltIn(runs[i].start, to))
                out.push_back({w.start, w.length, TextView::DecorationKind::Misspelt});
            i = j;
        }
    };
}

SpellUnderlines::~SpellUnderlines() { editor_.OnDecorate = nullptr; }

void SpellUnderlines::setEnabled(bool on) {
    if (enabled_ == on)
        return;
    enabled_ = on;
    refresh();
}

void SpellUnderlines::refresh() { editor_.InvalidateDecorations(); }

std::vector<SpellUnderlines::Word> SpellUnderlines::misspeltIn(int from, int to) {
    std::vector<Word> out;
    if (!enabled_ || !checker_.available())
        return out;
    // Enough beyond the range to see a word, or a link, that crosses its
    // edge whole; never the whole of a long line.
    const bool links = editor_.UrlDetection();
    const TRichEditEx::TextWindow text = editor_.WindowAround(from, to, links ? MaxLinkLength : MaxWordLength);
    const std::string &bytes = text.bytes;
    const int windowStart = text.start;
    const WordWindow window{text.startsLine, text.endsLine, links};
    // Words in the margin are only there to be seen whole: not checked.
    for (const WordSpan &span : findWords(bytes, window)) {
        const int start = windowStart + span.start;
        if (start < to && start + span.length > from && !checker_.isCorrect(span, bytes))
            out.push_back({start, span.length});
    }
    return out;
}

std::optional<SpellUnderlines::Word> SpellUnderlines::misspeltAt(int position) {
    for (const Word &w : misspeltIn(position, position + 1))
        if (position >= w.start && position < w.start + w.length)
            return w;
    // The caret just after a word (a right-click past its last letter).
    if (position > 0)
        for (const Word &w : misspeltIn(position - 1, position))
            if (position == w.start + w.length)
                return w;
    return std::nullopt;
}
