// Language files, the parser alone: any bytes parse to the entries a plain
// reading of the rule gives. No window, so it runs thousands of inputs a
// second; language.cpp applies what it parses to the main window.

#include "LanguageReference.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    CheckedLanguageParse(bytes);
    // Each line parses as it does within the file.
    for (const std::string_view line : SplitLines(bytes)) {
        const std::optional<TLanguageEntry> entry = ParseLanguageLine(line);
        const std::vector<TLanguageEntry> alone = ReferenceLanguageParse(line);
        if (entry.has_value() != (alone.size() == 1) ||
            (entry && (entry->key != alone[0].key || entry->value != alone[0].value)))
            std::abort();
    }
    return 0;
}
