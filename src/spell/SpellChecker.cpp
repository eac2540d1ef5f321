/*
 * Judges Windows-1251 words by script, asking the English dictionary about Latin words and the
 * Russian one about Cyrillic words. The dictionary set is fetched at the first question that needs
 * it and then held. Both isCorrect and knows read and fill one cache of dictionary verdicts, while
 * the personal and ignored words are consulted outside it. That is why accepting a word leaves the
 * cache alone and only moves the generation number.
 */
#include "spell/SpellChecker.h"

#include "codepage/CaseMap.h"
#include "spell/Dictionaries.h"

#include <algorithm>

namespace {

struct Scripts {
    bool latin = false;
    bool cyrillic = false;
};

// Both flags stay false for text without letters, and both are set for mixed text; callers tell
// these cases apart.
Scripts scriptsOf(std::string_view text) {
    Scripts s;
    for (const char c : text) {
        s.latin |= isLatinLetter(static_cast<unsigned char>(c));
        s.cyrillic |= isCyrillicLetter(static_cast<unsigned char>(c));
    }
    return s;
}

} // namespace

// folders_ is declared before available_, so it is already filled when DictionariesFound reads it.
SpellChecker::SpellChecker(QStringList folders, const QString &personalPath)
    : folders_(std::move(folders)), available_(DictionariesFound(folders_)), personal_(personalPath) {}

SpellChecker::~SpellChecker() = default;

// Without dictionaries there is nothing to wait for, since isCorrect then accepts every word.
bool SpellChecker::ready() const { return !available_ || dictionaries_ || !DictionariesLoading(folders_); }

void SpellChecker::preload() const {
    if (available_ && !dictionaries_)
        PreloadDictionaries(folders_);
}

// May block while a load is still running; ask ready() first where waiting matters.
const DictionarySet &SpellChecker::dictionaries() {
    if (!dictionaries_)
        dictionaries_ = SharedDictionaries(folders_);
    return *dictionaries_;
}

bool SpellChecker::isCorrect(std::string_view word) {
    if (!available_ || word.empty())
        return true;
    ++asked_;
    bool known;
    if (const auto it = verdicts_.find(word); it != verdicts_.end()) {
        known = it->second;
    } else {
        known = knownToDictionaries(word);
        // The whole cache is emptied before the insertion, so it never holds more than
        // MaxCachedWords entries.
        if (verdicts_.size() >= MaxCachedWords)
            verdicts_.clear();
        verdicts_.emplace(std::string(word), known);
    }
    // The user's words change while the verdicts stay: asked afresh.
    return known || personal_.contains(word) || ignored_.count(casemap::lower(word)) != 0;
}

// Equal flags mean either both scripts or no letters at all, and neither can be given to one
// dictionary. Unlike isCorrect, this does not count ignored words as known.
std::optional<bool> SpellChecker::knows(std::string_view word) {
    const Scripts scripts = scriptsOf(word);
    if (!available_ || scripts.latin == scripts.cyrillic)
        return std::nullopt;
    const DictionarySet &set = dictionaries();
    const HunspellDictionary *dictionary = scripts.latin ? set.english.get() : set.russian.get();
    if (!dictionary)
        return std::nullopt;
    // The verdicts the underlines keep serve here too: a word of one script
    // is known to them exactly when its dictionary knows it.
    bool known;
    if (const auto it = verdicts_.find(word); it != verdicts_.end()) {
        known = it->second;
    } else {
        ++lookups_;
        // A word that cannot be written in the dictionary's encoding counts as known.
        known = dictionary->knows(word).value_or(true);
        if (verdicts_.size() >= MaxCachedWords)
            verdicts_.clear();
        verdicts_.emplace(std::string(word), known);
    }
    return known || personal_.contains(word);
}

bool SpellChecker::knownToDictionaries(std::string_view word) {
    const Scripts scripts = scriptsOf(word);
    // A word without letters also comes this way and is put to the Russian dictionary.
    if (!(scripts.latin && scripts.cyrillic))
        return partKnown(word, scripts.latin ? WordScript::Latin : WordScript::Cyrillic);
    // Parts in different scripts ("IT-отдел"): each part by its own
    // dictionary; a part that mixes the two is a misprint.
    std::size_t from = 0;
    // For "IT-отдел" the first hyphen is at 2, so "IT" goes to English; from becomes 3 and
    // "отдел", the last part, goes to Russian. The first unknown part ends the loop.
    for (;;) {
        const std::size_t hyphen = word.find('-', from);
        const std::string_view part = word.substr(from, hyphen == std::string_view::npos ? word.npos : hyphen - from);
        const Scripts p = scriptsOf(part);
        if ((p.latin && p.cyrillic) || !partKnown(part, p.latin ? WordScript::Latin : WordScript::Cyrillic))
            return false;
        if (hyphen == std::string_view::npos)
            return true;
        from = hyphen + 1;
    }
}

bool SpellChecker::partKnown(std::string_view part, WordScript script) {
    const DictionarySet &set = dictionaries();
    const HunspellDictionary *dictionary = script == WordScript::Latin ? set.english.get() : set.russian.get();
    if (!dictionary)
        return true; // nothing to judge it by
    // Counted only when a dictionary is really asked, so cached verdicts and missing dictionaries
    // do not show in the number.
    ++lookups_;
    return dictionary->knows(part).value_or(true);
}

std::vector<WordSpan> SpellChecker::misspelt(std::string_view text, WordWindow window) {
    std::vector<WordSpan> out;
    if (!available_)
        return out;
    for (const WordSpan &span : findWords(text, window))
        if (!isCorrect(span, text))
            out.push_back(span);
    return out;
}

std::vector<std::string> SpellChecker::suggestions(std::string_view word, int max) {
    if (!available_ || word.empty())
        return {};
    const Scripts scripts = scriptsOf(word);
    const DictionarySet &set = dictionaries();
    // A word in both scripts is most often Russian with a Latin look-alike
    // letter typed in: Russian first.
    std::vector<std::string> out;
    // The limit covers both lists together: with max 5, three Russian corrections leave room for
    // two English ones. A correction already in the list is not added twice.
    for (const HunspellDictionary *dictionary :
         {scripts.cyrillic ? set.russian.get() : nullptr, scripts.latin ? set.english.get() : nullptr}) {
        if (!dictionary)
            continue;
        for (std::string &s : dictionary->suggest(word, max))
            if (static_cast<int>(out.size()) < max && std::find(out.begin(), out.end(), s) == out.end())
                out.push_back(std::move(s));
    }
    return out;
}

void SpellChecker::ignore(std::string_view word) {
    ignored_.insert(casemap::lower(word));
    ++generation_;
}

bool SpellChecker::addToPersonal(std::string_view word) {
    // Raised whatever add returns, because the word is accepted for this run even when the file
    // could not be written.
    ++generation_;
    return personal_.add(word);
}
