#include "spell/SpellUnderlines.h"

#include "editor/LinkDetect.h"
#include "editor/RichEditEx.h"

#include <algorithm>

namespace {
const std::string kDecoratorName = "spelling";
}

SpellUnderlines::SpellUnderlines(TRichEditEx &editor, SpellChecker &checker) : editor_(editor), checker_(checker) {
    waiting_.setInterval(20);
    waiting_.callOnTimeout([this] {
        if (!checker_.ready())
            return;
        waiting_.stop();
        if (enabled_)
            refresh();
    });
}

SpellUnderlines::~SpellUnderlines() {
    if (enabled_)
        editor_.SetDecorator(kDecoratorName, 0, {});
}

void SpellUnderlines::setEnabled(bool on) {
    if (enabled_ == on)
        return;
    enabled_ = on;
    if (on)
        install();
    else
        editor_.SetDecorator(kDecoratorName, 0, {});
}

void SpellUnderlines::install() {
    // The rows checked stay: whether links were skipped is part of a row's
    // key.
    links_ = editor_.UrlDetection();
    // Enough of the line beyond a row to see a word, or a link, that crosses
    // its edge whole; never the whole of a long line.
    editor_.SetDecorator(kDecoratorName, links_ ? MaxLinkLength : MaxWordLength,
                         [this](const DecoratedRow &row, std::vector<Decoration> &out) { decorate(row, out); });
}

void SpellUnderlines::refresh() { editor_.InvalidateDecorations(); }

void SpellUnderlines::linkDetectionChanged() {
    if (enabled_ && links_ != editor_.UrlDetection())
        install();
}

void SpellUnderlines::decorate(const DecoratedRow &row, std::vector<Decoration> &out) {
    if (!checker_.available())
        return;
    // The text shows at once; its underlines follow when the dictionaries,
    // loading since the window came up, are in.
    if (!checker_.ready()) {
        if (!waiting_.isActive())
            waiting_.start();
        return;
    }
    std::string_view text = row.text;
    int textStart = row.textStart;
    WordWindow window{row.textStartsLine, row.textEndsLine, links_};
    // Of the line beyond the row only a word that crosses its edge is
    // needed, and the link a word of the row may be part of: a link holds no
    // blank, so it starts after the last blank before the row.
    const int rowFrom = row.start - textStart;
    const int rowTo = row.end - textStart;
    int from = std::max(0, rowFrom - MaxWordLength);
    if (links_) {
        int blank = rowFrom - 1;
        while (blank >= 0 && static_cast<unsigned char>(text[blank]) > ' ')
            --blank;
        from = std::max(blank, 0);
    }
    if (from > 0) {
        text.remove_prefix(static_cast<std::size_t>(from));
        textStart += from;
        window.startsLine = false;
    }
    const int keep = rowTo - from + MaxWordLength;
    if (keep < static_cast<int>(text.size())) {
        text = text.substr(0, static_cast<std::size_t>(keep));
        window.endsLine = false;
    }
    // Rows checked in the other encoding held other words.
    if (generation_ != checker_.generation() || encoding_ != editor_.Encoding()) {
        rows_.clear();
        generation_ = checker_.generation();
        encoding_ = editor_.Encoding();
    }
    const CheckedRows::Row key{text, row.start - textStart, row.end - textStart, window};
    const std::vector<WordSpan> *misspelt = rows_.find(key);
    if (!misspelt) {
        // Words in the margins are only there to be seen whole: not checked.
        misspelt_.clear();
        for (const WordSpan &span : findWords(text, window, encoding_))
            if (span.start < key.to && span.start + span.length > key.from &&
                !checker_.isCorrect(span, text, encoding_))
                misspelt_.push_back(span);
        rows_.store(key, misspelt_);
        misspelt = &misspelt_;
    }
    for (const WordSpan &span : *misspelt)
        out.push_back({textStart + span.start, span.length, DecorationStyle::Wavy});
}

std::vector<SpellUnderlines::Word> SpellUnderlines::misspeltIn(int from, int to) {
    std::vector<Word> out;
    if (!enabled_ || !checker_.available())
        return out;
    const bool links = editor_.UrlDetection();
    const TRichEditEx::TextWindow text = editor_.WindowAround(from, to, links ? MaxLinkLength : MaxWordLength);
    const std::string &bytes = text.bytes;
    const WordWindow window{text.startsLine, text.endsLine, links};
    const TextEncoding encoding = editor_.Encoding();
    for (const WordSpan &span : findWords(bytes, window, encoding)) {
        const int start = text.start + span.start;
        if (start < to && start + span.length > from && !checker_.isCorrect(span, bytes, encoding))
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
