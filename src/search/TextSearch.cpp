#include "search/TextSearch.h"

#include "codepage/TextMatcher.h"
#include "codepage/Utf8Chars.h"
#include "platform/FindOptions.h"

#include <algorithm>
#include <optional>

unsigned SearchOptionsFromDialog(unsigned dialogOptions) {
    unsigned options = 0;
    if (dialogOptions & frMatchCase)
        options |= stMatchCase;
    if (dialogOptions & frWholeWord)
        options |= stWholeWord;
    return options;
}

bool SelectionMatches(std::string_view selected, std::string_view findText, bool matchCase) {
    return SelectionMatches(TextEncoding::Windows1251, selected, findText, matchCase);
}

namespace {

// Replace All; with `whole`, the replacement is built in *whole and covers
// the whole text.
TReplaceAllResult replaceAll(SplitText text, int start, std::string_view findText, std::string_view replaceText,
                             unsigned options, int maxTextLength, const TReplaceProgress &progress,
                             std::string *whole, TextEncoding encoding) {
    TReplaceAllResult result;
    const size_t n = text.size();
    const size_t from = static_cast<size_t>(std::clamp<long long>(start, 0, static_cast<long long>(n)));
    result.from = static_cast<int>(from);
    result.caret = static_cast<int>(from);
    if (findText.empty())
        return result;

    const TextMatcher matcher(encoding, findText, options & stMatchCase);
    const size_t r = replaceText.size();
    const bool wholeWord = options & stWholeWord;
    long long newLength = static_cast<long long>(n);

    // The new text's lines are found as it is written, a stretch at a time
    // while it is still in the cache (whole text only, from the first match).
    constexpr size_t ScanStretch = 256 * 1024;
    std::optional<LineScan> lines;
    auto copyOut = [&](size_t pos, size_t length) {
        if (!lines) {
            text.appendTo(result.replacement, pos, length);
            return;
        }
        for (size_t done = 0; done < length;) {
            const size_t piece = std::min(length - done, ScanStretch);
            text.appendTo(result.replacement, pos + done, piece);
            done += piece;
            if (lines->behind(result.replacement.size()) >= ScanStretch)
                lines->advance(result.replacement);
        }
    };

    // Each search resumes just behind the previous replacement. The
    // character in front of that spot belongs to the text as already
    // replaced (the end of the replacement, or whatever precedes an empty
    // one), so a match found exactly there is judged against that
    // character, not the original one.
    size_t resume = from;
    bool leftIsWord = WordCharBefore(encoding, text, from);
    long long first = -1;

    for (;;) {
        const TMatch match = matcher.find(text, resume, n, [&](size_t pos, size_t length) {
            if (!wholeWord)
                return true;
            const bool before = pos == resume ? leftIsWord : WordCharBefore(encoding, text, pos);
            return !before && !WordCharAt(encoding, text, pos + length);
        });
        if (!match.found())
            break;
        const long long p = match.pos;
        const size_t m = match.length;
        // Told at most once per stretch of text.
        constexpr size_t Stretch = size_t(4) << 20;
        if (progress && size_t(p) / Stretch != resume / Stretch)
            progress(p, static_cast<int64_t>(n));
        if (newLength + static_cast<long long>(r) - static_cast<long long>(m) > maxTextLength) {
            result.stoppedAtLimit = true;
            break;
        }
        const size_t pos = static_cast<size_t>(p);
        if (first < 0) {
            first = p;
            if (whole) {
                result.replacement = std::move(*whole);
                lines.emplace(n);
                copyOut(0, pos);
            } else {
                // Room for the rest of the text as it stands; one growth at
                // most when replacements are longer than what they replace.
                result.replacement.reserve(n - pos);
            }
        } else
            copyOut(resume, pos - resume);
        result.replacement.append(replaceText);
        ++result.count;
        newLength += static_cast<long long>(r) - static_cast<long long>(m);
        resume = pos + m;
        if (!result.replacement.empty())
            leftIsWord = WordCharBefore(encoding, std::string_view(result.replacement), result.replacement.size());
        else
            leftIsWord = WordCharBefore(encoding, text, static_cast<size_t>(first));
    }

    if (progress)
        progress(static_cast<int64_t>(n), static_cast<int64_t>(n));
    if (result.count > 0 && whole) {
        result.from = 0;
        result.length = static_cast<int>(n);
        result.caret = static_cast<int>(result.replacement.size());
        copyOut(resume, n - resume);
        result.lines = lines->finish(result.replacement);
    } else if (result.count > 0) {
        result.from = static_cast<int>(first);
        result.length = static_cast<int>(resume - static_cast<size_t>(first));
        result.caret = static_cast<int>(first + static_cast<long long>(result.replacement.size()));
    }
    return result;
}

} // namespace

TReplaceAllResult ReplaceAll(SplitText text, int start, std::string_view findText, std::string_view replaceText,
                             unsigned options, int maxTextLength, const TReplaceProgress &progress,
                             TextEncoding encoding) {
    return replaceAll(text, start, findText, replaceText, options, maxTextLength, progress, nullptr, encoding);
}

TReplaceAllResult ReplaceAllWhole(SplitText text, int start, std::string_view findText,
                                  std::string_view replaceText, unsigned options, int maxTextLength,
                                  const TReplaceProgress &progress, std::string storage, TextEncoding encoding) {
    storage.clear();
    return replaceAll(text, start, findText, replaceText, options, maxTextLength, progress, &storage, encoding);
}

std::string ApplyReplaceAll(std::string_view text, const TReplaceAllResult &result) {
    if (result.count == 0)
        return std::string(text);
    std::string out;
    out.reserve(text.size() - result.length + result.replacement.size());
    out.append(text.substr(0, result.from));
    out.append(result.replacement);
    out.append(text.substr(result.from + result.length));
    return out;
}
