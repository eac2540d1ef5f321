#pragma once
// One Hunspell dictionary (an affix file and a word file), spoken to in
// Windows-1251 words: the conversion to the dictionary's own encoding
// happens here. The only place that sees the library.

#include "spell/WordEncoding.h"
#include "codepage/TextEncoding.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Hunspell;

class HunspellDictionary {
public:
    // None when either file cannot be read.
    static std::unique_ptr<HunspellDictionary> open(const QString &affPath, const QString &dicPath);
    ~HunspellDictionary();

    DictEncoding encoding() const { return encoding_; }

    // Whether the dictionary knows the word; none when the word cannot be
    // written in the dictionary's encoding.
    // The word is in the document's encoding (Windows-1251 or UTF-8).
    std::optional<bool> knows(std::string_view word, TextEncoding text = TextEncoding::Windows1251) const;

    // At most max corrections, best first, in the document's encoding; those
    // it cannot hold are left out.
    std::vector<std::string> suggest(std::string_view word, int max,
                                     TextEncoding text = TextEncoding::Windows1251) const;

private:
    HunspellDictionary(std::unique_ptr<Hunspell> hunspell, DictEncoding encoding);
    std::unique_ptr<Hunspell> hunspell_;
    DictEncoding encoding_;
};
