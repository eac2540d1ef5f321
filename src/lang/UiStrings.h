#pragma once
// The table of localisable texts that messages and the small dialogs show.
// Each entry has a language-file key and a built-in default; a language file
// may replace the current text. Texts are Windows-1251 bytes.

#include <QString>
#include <array>
#include <string>
#include <string_view>

class TUiStrings {
public:
    static constexpr int Count = 83;

    struct Entry {
        const char *key;
        const char *defaultText;
    };
    // In declaration order.
    static const std::array<Entry, Count> &entries();

    TUiStrings();

    // The current text of the entry with this key (bytes); empty for an
    // unknown key.
    const std::string &text(std::string_view key) const;
    // The same, decoded for display.
    QString str(std::string_view key) const;

    // Replaces the current text; false when no entry has this key.
    bool set(std::string_view key, std::string value);

private:
    std::array<std::string, Count> current_;
};
