#pragma once
// The language file's rule read plainly, as a reference for the parser: lines
// end at CR LF, CR or LF; a line gives an entry when it has "=", with the key
// the text before the first "=" less the blanks around it, and the value what
// follows once blanks and "=" are skipped, less trailing blanks; an empty key
// or value gives nothing.

#include "lang/LanguageFile.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

inline std::vector<TLanguageEntry> ReferenceLanguageParse(std::string_view bytes) {
    std::vector<TLanguageEntry> entries;
    std::string line;
    auto finish = [&] {
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos) {
            std::string key = line.substr(0, eq);
            key.erase(0, key.find_first_not_of(' ') == std::string::npos ? key.size() : key.find_first_not_of(' '));
            while (!key.empty() && key.back() == ' ')
                key.pop_back();
            std::size_t v = eq;
            while (v < line.size() && (line[v] == ' ' || line[v] == '='))
                ++v;
            std::string value = line.substr(v);
            while (!value.empty() && value.back() == ' ')
                value.pop_back();
            if (!key.empty() && !value.empty())
                entries.push_back({key, value});
        }
        line.clear();
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            finish();
        } else {
            line += bytes[i];
        }
    }
    if (!line.empty())
        finish();
    return entries;
}

// Aborts unless the parser gives exactly the reference's entries.
inline std::vector<TLanguageEntry> CheckedLanguageParse(std::string_view bytes) {
    const std::vector<TLanguageEntry> entries = ParseLanguageText(bytes);
    const std::vector<TLanguageEntry> expected = ReferenceLanguageParse(bytes);
    if (entries.size() != expected.size())
        std::abort();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].key != expected[i].key || entries[i].value != expected[i].value)
            std::abort();
    return entries;
}
