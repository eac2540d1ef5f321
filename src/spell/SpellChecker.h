#pragma once
// The spelling check of one window: which words are misspelt, what to put
// in their place, and the user's own words. A word is right when its
// language's dictionary knows it (Cyrillic words: Russian, Latin words:
// English), when it is in the personal word list, or when the user chose
// to ignore it for this run. A word no loaded dictionary can judge is never
// called misspelt.
//
// The dictionaries' verdicts are kept per word, so text that is checked
// again (a repaint, a scroll back, an edit on the same line) costs one hash
// look-up per word, without a copy of it; only a word the dictionaries do
// not know is looked up in the personal list and the ignored words.

#include "spell/PersonalWords.h"
#include "spell/WordSplit.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct DictionarySet;

class SpellChecker {
public:
    // folders: where to look for dictionaries; personalPath: the personal
    // word list (empty: none). Reads no dictionary yet.
    SpellChecker(QStringList folders, const QString &personalPath);
    ~SpellChecker();

    // A Russian or English dictionary is there to load.
    bool available() const { return available_; }
    // Starts loading the dictionaries on a worker thread, for a check about
    // to begin (see PreloadDictionaries).
    void preload() const;
    // The dictionaries can answer without waiting: loaded, or no load is
    // running (the first question then loads them).
    bool ready() const;

    bool isCorrect(std::string_view word);
    bool isCorrect(const WordSpan &span, std::string_view text) {
        return isCorrect(text.substr(static_cast<std::size_t>(span.start), static_cast<std::size_t>(span.length)));
    }

    // What the dictionary of the word's script (Cyrillic: Russian, Latin:
    // English) says of it, the personal word list counting as knowing it;
    // none when no dictionary of that script is installed or the word mixes
    // the two. For commands that weigh a word's two readings.
    std::optional<bool> knows(std::string_view word);

    // The misspelt words of a text (see findWords for the window).
    std::vector<WordSpan> misspelt(std::string_view text, WordWindow window = {});

    // At most max corrections for the word, best first.
    std::vector<std::string> suggestions(std::string_view word, int max = 5);

    // Accepts the word (in any letter case) until the program ends.
    void ignore(std::string_view word);
    // Accepts the word from now on, in this and later runs; false when the
    // word list could not be written (the word is accepted all the same).
    bool addToPersonal(std::string_view word);

    // Changes whenever a word is accepted that was not (ignored or added):
    // verdicts kept outside the checker are stale then.
    unsigned generation() const { return generation_; }

    // For tests: how many words were asked about, and how many of them went
    // to a dictionary.
    long long wordsAsked() const { return asked_; }
    long long dictionaryLookups() const { return lookups_; }
    // The most verdicts kept; past it they are dropped and gathered anew.
    static constexpr std::size_t MaxCachedWords = 200000;

private:
    const DictionarySet &dictionaries();
    bool knownToDictionaries(std::string_view word);
    bool partKnown(std::string_view part, WordScript script);

    QStringList folders_;
    bool available_ = false;
    std::shared_ptr<const DictionarySet> dictionaries_;
    PersonalWords personal_;
    std::unordered_set<std::string> ignored_; // lower case
    // Looked up by string_view: a cached word costs no allocation.
    struct WordHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view word) const { return std::hash<std::string_view>{}(word); }
    };
    std::unordered_map<std::string, bool, WordHash, std::equal_to<>> verdicts_;
    unsigned generation_ = 0;
    long long asked_ = 0;
    long long lookups_ = 0;
};
