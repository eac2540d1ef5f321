#pragma once
// The keys a language file may name: those that set a caption of the main
// window and the texts of TUiStrings. Keys match after lowering A to Z only, then
// exactly (same length, same bytes).

#include <array>
#include <string>
#include <string_view>

struct TCaptionKey {
    const char *key;
    const char *target;  // the menu item or action whose caption the key sets
    const char *caption; // its caption until a language file names the key
    // "convert" reaches a second menu item (the popup menu's), with its own
    // design-time caption; null for every other key.
    const char *target2 = nullptr;
    const char *caption2 = nullptr;
};

inline constexpr int CaptionKeyCount = 60;
inline constexpr int LanguageKeyCount = CaptionKeyCount + 83;

// In menu order.
const std::array<TCaptionKey, CaptionKeyCount> &CaptionKeys();

// The key as matched: ASCII A-Z lowered, every other byte (Cyrillic letters
// included) as it is.
std::string LowerKey(std::string_view key);

// Index into CaptionKeys() of the key (lowered first), or -1.
int CaptionKeyIndex(std::string_view key);

// Whether the key (lowered first) is one of the keys.
bool IsLanguageKey(std::string_view key);
