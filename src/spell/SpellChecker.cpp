#include "spell/SpellChecker.h"

#include "codepage/CaseMap.h"
#include "codepage/Utf8.h"
#include "codepage/Utf8Case.h"
#include "codepage/Utf8Chars.h"
#include "spell/Dictionaries.h"

#include <QChar>

#include <algorithm>

namespace {

struct Scripts {
    bool latin = false;
    bool cyrillic = false;
};

Scripts scriptsOf(std::string_view text, TextEncoding encoding) {
    Scripts s;
    if (encoding == TextEncoding::Utf8) {
        for (std::size_t i = 0; i < text.size();) {
            const utf8::Char c = utf8::charAt(text, i);
            if (c.cp < utf8::StrayByteBase && QChar::isLetter(c.cp)) {
                s.latin |= QChar::script(c.cp) == QChar::Script_Latin;
                s.cyrillic |= QChar::script(c.cp) == QChar::Script_Cyrillic;
            }
            i += c.length;
        }
        return s;
    }
    for (const char c : text) {
        s.latin |= isLatinLetter(static_cast<unsigned char>(c));
        s.cyrillic |= isCyrillicLetter(static_cast<unsigned char>(c));
    }
    return s;
}

// A UTF-8 word as the personal list holds it (Windows-1251), when it can.
std::optional<std::string> personalForm(std::string_view word, TextEncoding encoding) {
    if (encoding == TextEncoding::Windows1251)
        return std::string(word);
    const TUtf8Scan scan = ScanUtf8(word);
    if (scan.invalid != 0 || scan.unmappable != 0 || scan.cutAtEnd)
        return std::nullopt;
    return Utf8ToWin(word);
}

} // namespace

SpellChecker::SpellChecker(QStringList folders, const QString &personalPath)
    : folders_(std::move(folders)), available_(DictionariesFound(folders_)), personal_(personalPath) {}

SpellChecker::~SpellChecker() = default;

bool SpellChecker::ready() const { return !available_ || dictionaries_ || !DictionariesLoading(folders_); }

void SpellChecker::preload() const {
    if (available_ && !dictionaries_)
        PreloadDictionaries(folders_);
}

const DictionarySet &SpellChecker::dictionaries() {
    if (!dictionaries_)
        dictionaries_ = SharedDictionaries(folders_);
    return *dictionaries_;
}

std::string SpellChecker::lowered(std::string_view word, TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 ? utf8::changeCase(CaseKind::Lower, word, false) : casemap::lower(word);
}

bool SpellChecker::isCorrect(std::string_view word, TextEncoding encoding) {
    if (!available_ || word.empty())
        return true;
    ++asked_;
    bool known;
    auto &verdicts = verdicts_[encoding == TextEncoding::Utf8 ? 1 : 0];
    if (const auto it = verdicts.find(word); it != verdicts.end()) {
        known = it->second;
    } else {
        known = knownToDictionaries(word, encoding);
        if (verdicts.size() >= MaxCachedWords)
            verdicts.clear();
        verdicts.emplace(std::string(word), known);
    }
    if (known)
        return true;
    // The user's words change while the verdicts stay: asked afresh.
    const std::optional<std::string> personal = personalForm(word, encoding);
    return (personal && personal_.contains(*personal)) || ignored_.count(lowered(word, encoding)) != 0;
}

std::optional<bool> SpellChecker::knows(std::string_view word) {
    const Scripts scripts = scriptsOf(word, TextEncoding::Windows1251);
    if (!available_ || scripts.latin == scripts.cyrillic)
        return std::nullopt;
    const DictionarySet &set = dictionaries();
    const HunspellDictionary *dictionary = scripts.latin ? set.english.get() : set.russian.get();
    if (!dictionary)
        return std::nullopt;
    // The verdicts the underlines keep serve here too: a word of one script
    // is known to them exactly when its dictionary knows it.
    auto &verdicts = verdicts_[0];
    bool known;
    if (const auto it = verdicts.find(word); it != verdicts.end()) {
        known = it->second;
    } else {
        ++lookups_;
        known = dictionary->knows(word).value_or(true);
        if (verdicts.size() >= MaxCachedWords)
            verdicts.clear();
        verdicts.emplace(std::string(word), known);
    }
    return known || personal_.contains(word);
}

bool SpellChecker::knownToDictionaries(std::string_view word, TextEncoding encoding) {
    const Scripts scripts = scriptsOf(word, encoding);
    if (!(scripts.latin && scripts.cyrillic))
        return partKnown(word, scripts.latin ? WordScript::Latin : WordScript::Cyrillic, encoding);
    // Parts in different scripts ("IT-отдел"): each part by its own
    // dictionary; a part that mixes the two is a misprint.
    std::size_t from = 0;
    for (;;) {
        const std::size_t hyphen = word.find('-', from);
        const std::string_view part = word.substr(from, hyphen == std::string_view::npos ? word.npos : hyphen - from);
        const Scripts p = scriptsOf(part, encoding);
        if ((p.latin && p.cyrillic) || !partKnown(part, p.latin ? WordScript::Latin : WordScript::Cyrillic, encoding))
            return false;
        if (hyphen == std::string_view::npos)
            return true;
        from = hyphen + 1;
    }
}

bool SpellChecker::partKnown(std::string_view part, WordScript script, TextEncoding encoding) {
    const DictionarySet &set = dictionaries();
    const HunspellDictionary *dictionary = script == WordScript::Latin ? set.english.get() : set.russian.get();
    if (!dictionary)
        return true; // nothing to judge it by
    ++lookups_;
    return dictionary->knows(part, encoding).value_or(true);
}

std::vector<WordSpan> SpellChecker::misspelt(std::string_view text, WordWindow window, TextEncoding encoding) {
    std::vector<WordSpan> out;
    if (!available_)
        return out;
    for (const WordSpan &span : findWords(text, window, encoding))
        if (!isCorrect(span, text, encoding))
            out.push_back(span);
    return out;
}

std::vector<std::string> SpellChecker::suggestions(std::string_view word, int max, TextEncoding encoding) {
    if (!available_ || word.empty())
        return {};
    const Scripts scripts = scriptsOf(word, encoding);
    const DictionarySet &set = dictionaries();
    // A word in both scripts is most often Russian with a Latin look-alike
    // letter typed in: Russian first.
    std::vector<std::string> out;
    for (const HunspellDictionary *dictionary :
         {scripts.cyrillic ? set.russian.get() : nullptr, scripts.latin ? set.english.get() : nullptr}) {
        if (!dictionary)
            continue;
        for (std::string &s : dictionary->suggest(word, max, encoding))
            if (static_cast<int>(out.size()) < max && std::find(out.begin(), out.end(), s) == out.end())
                out.push_back(std::move(s));
    }
    return out;
}

void SpellChecker::ignore(std::string_view word, TextEncoding encoding) {
    ignored_.insert(lowered(word, encoding));
    ++generation_;
}

bool SpellChecker::addToPersonal(std::string_view word, TextEncoding encoding) {
    ++generation_;
    const std::optional<std::string> personal = personalForm(word, encoding);
    if (!personal) {
        ignored_.insert(lowered(word, encoding));
        return true;
    }
    return personal_.add(*personal);
}
