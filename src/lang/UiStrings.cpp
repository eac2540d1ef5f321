#include "lang/UiStrings.h"

#include "codepage/CodePage.h"
#include "codepage/Cp1251.h"

namespace {

// The entry of the name of the code page with this key: the language-file
// key and the built-in name are those of the list of code pages.
TUiStrings::Entry pageName(std::string_view pageKey) {
    const TCodePageInfo *page = FindCodePage(pageKey);
    return {page->nameKey, page->name.data()};
}

const std::array<TUiStrings::Entry, TUiStrings::Count> &table() {
    static const std::array<TUiStrings::Entry, TUiStrings::Count> entries = {{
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
        // The code-page bar and Edit > Convert > Detect.
        {"looks like", "The text looks like"},
        {"become question", "characters would become \"?\"."},
        {"convert to win", "Convert to Windows-1251"},
        {"keep as is", "Keep as it is"},
        // The bar for a character a Windows-1251 document has no place for.
        {"no place for char", "Windows-1251 has no place for the character"},
        {"make utf-8", "Make this document UTF-8"},
        {"put question", "Put \"?\" for it"},
        // The page of new text, and the bar of a plain-ASCII file that takes
        // its first Russian letter under Windows-1251.
        {"new text page", "Page of &new text"},
        {"ascii in win", "This file was plain ASCII; it will be saved in Windows-1251."},
        {"save in utf-8", "Save in UTF-8"},
        {"convert question", "Convert it to Windows-1251?"},
        {"is win", "The text is in Windows-1251."},
        {"unknown code page", "The code page of the text is not recognised."},
        {"code page", "Code page"},
        // The names of the code pages that have one in the user's language.
        pageName("iso-8859-5"),
        pageName("mac-cyrillic"),
        pageName("ibm855"),
        // Edit > Convert > Repair garbled text: "Text in Windows-1251 that was
        // read as Windows-1252 and saved as UTF-8, then read as ..."
        {"text in", "Text in"},
        {"that was read as", "that was read as"},
        {"and saved as", "and saved as"},
        {"then read as", "then read as"},
        // The code-page bar's word on a text garbled more than once.
        {"garbled several", ", garbled by several wrong readings"},
        {"repair question", "Repair it? The first line will read:"},
        {"nothing to repair", "Nothing to repair: the text does not look garbled, or it cannot tell how."},
        // A file's code page: read in it, refused, saved in it.
        {"read in", "The file was read as"},
        {"show as win", "Show as Windows-1251"},
        {"not read in", "The file was not read as"},
        {"can't read as", "The file cannot be read as"},
        {"no place in win", "of its characters have no place in Windows-1251."},
        {"first at line", "The first is at line"},
        {"column", "column"},
        {"can't save in", "The text cannot be saved in"},
        {"do not fit", "characters do not fit in it."},
        {"go to first", "Go to the first one?"},
        {"lose changes", "Read the file again and lose the changes to"},
        {"read as question", "Read the file as"},
        pageName("utf-8-bom"),
        {"mixed breaks", "Mixed"},
        // The question after a save that was cut short.
        {"save cut short", "The last save did not finish, so this file may be incomplete:"},
        {"copy kept", "A copy of the file as it was before that save was kept."},
        {"put copy back", "Put that copy back? No keeps the file as it is and deletes the copy; Cancel keeps both and asks again next time."},
        // The code-page bar's offer to repair a garbled file.
        {"repair", "Repair"},
        // A link that could not be opened: what failed, the link, and why.
        {"can't open link", "The link could not be opened:"},
        {"not an address", "It is not a valid address."},
        {"no link program", "No program on this system opens links that start with"},
        // An edit or command refused for want of memory.
        {"out of memory", "Not enough memory for this command: the text was left as it was."},
        // The status bar's word on a search.
        {"wrapped to start", "Passed the end: went on from the start"},
        {"wrapped to end", "Passed the start: went on from the end"},
        {"matches", "Matches:"},
        {"counting", "counting..."},
        // File > New window could not start the program.
        {"can't start window", "Can not start a new window."},
        // What Switch keyboard layout and Transliterate did.
        {"layout to russian", "Typed again in the Russian layout."},
        {"layout to latin", "Typed again in the English layout."},
        {"layout both ways", "Typed again in the other layout, word by word."},
        {"nothing to switch", "Nothing to switch: no letters typed in the wrong layout."},
        {"to latin", "Transliterated into Latin letters (GOST 7.79-2000, system B)."},
        {"to cyrillic", "Transliterated into Cyrillic letters."},
        {"nothing to transliterate", "Nothing to transliterate: no letters."},
    }};
    return entries;
}

int indexOf(std::string_view key) {
    const auto &entries = table();
    for (int i = 0; i < TUiStrings::Count; ++i)
        if (key == entries[i].key)
            return i;
    return -1;
}

} // namespace

const std::array<TUiStrings::Entry, TUiStrings::Count> &TUiStrings::entries() { return table(); }

TUiStrings::TUiStrings() {
    for (int i = 0; i < Count; ++i)
        current_[i] = table()[i].defaultText;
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
