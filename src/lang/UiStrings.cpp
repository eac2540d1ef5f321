#include "lang/UiStrings.h"

#include "platform/Cp1251.h"

namespace {

constexpr std::array<TUiStrings::Entry, TUiStrings::Count> kEntries = {{
    {"cancel", "Cancel"},
    {"ok", "Ok"},
    {"line", "Line"},
    {"symbol", "Symbol"},
    {"warning", "Warning!"},
    {"error", "Error!"},
    {"can't save", "Can not save file"},
    {"can't open", "Can not open file"},
    {"can't find", "Searching string not found."},
    {"search result", "Search result"},
    {"replace result", "Replace result"},
    {"save changes", "Do you want to save"},
    {"replaces", "replaces was done."},
    {"page", "Page..."},
    {"uppercase", "&UPPERCASE"},
    {"lowercase", "&lowercase"},
    {"titlecase", "&Title Case"},
    {"togglecase", "tO&GGLE cASE"},
    {"change case w", "Change Case"},
    {"top", "Top"},
    {"bottom", "Bottom"},
    {"right", "Right"},
    {"left", "Left"},
    {"go to position w", "Go to position"},
    {"page setup w", "Page setup"},
}};

int indexOf(std::string_view key) {
    for (int i = 0; i < TUiStrings::Count; ++i)
        if (key == kEntries[i].key)
            return i;
    return -1;
}

} // namespace

const std::array<TUiStrings::Entry, TUiStrings::Count> &TUiStrings::entries() { return kEntries; }

TUiStrings::TUiStrings() {
    for (int i = 0; i < Count; ++i)
        current_[i] = kEntries[i].defaultText;
}

const std::string &TUiStrings::text(std::string_view key) const {
    static const std::string empty;
    const int i = indexOf(key);
    return i < 0 ? empty : current_[i];
}

QString TUiStrings::str(std::string_view key) const { return cp1251::decode(text(key)); }

bool TUiStrings::set(std::string_view key, std::string value) {
    const int i = indexOf(key);
    if (i < 0)
        return false;
    current_[i] = std::move(value);
    return true;
}
