/*
 * Ties each caption key of a language file to the menu or action it renames, and answers whether a
 * key is known at all. Lookups lower the key they are given and then scan for an exact match,
 * first in the caption table here and, for IsLanguageKey, next in the texts of TUiStrings. The
 * tables are constant, so the functions keep no state between calls.
 */
#include "lang/LanguageKeys.h"

#include "lang/UiStrings.h"

namespace {

// Keys must be written in lower case here, since only the searched key is lowered: a capital in a
// row would make it unreachable. A repeated key would be found only at its first row. Too few rows
// would still compile and leave null keys at the end, which the comparison in CaptionKeyIndex must
// not meet, so CaptionKeyCount has to change with the rows.
constexpr std::array<TCaptionKey, CaptionKeyCount> kCaptionKeys = {{
    {"file", "File1", "&File"},
    {"edit", "Edit1", "&Edit"},
    {"view", "View1", "&View"},
    {"search", "Search1", "&Search"},
    {"help", "Help1", "&Help"},
    {"convert", "Convert1", "C&onvert", "Convert2", "Convert"},
    {"open", "FileOpen", "&Open..."},
    {"new", "FileNew", "&New"},
    {"new window", "FileNewWindow", "New &window"},
    {"save", "FileSave", "&Save"},
    {"save as", "FileSaveAs", "Save &As..."},
    {"print", "FilePrint", "&Print..."},
    {"print preview", "FilePrintPreview", "Print pre&view..."},
    {"page setup", "FilePageSetup", "Pa&ge setup..."},
    {"exit", "FileExit", "E&xit"},
    {"read as", "FileReadAs", "&Read as"},
    {"save in", "FileSaveIn", "Save &in"},
    {"recent files", "FileRecent", "Recent &files"},
    {"recognise code pages", "ViewRecognisePages", "&Recognise code pages"},
    {"undo", "EditUndo", "&Undo"},
    {"redo", "EditRedo", "&Redo"},
    {"copy", "EditCopy", "&Copy"},
    {"cut", "EditCut", "Cu&t"},
    {"paste", "EditPaste", "&Paste"},
    {"select all", "EditSelectAll", "Select &All"},
    {"buttons", "ViewButtons", "Buttons"},
    {"status bar", "ViewStatusBar", "Status Bar"},
    {"font 1", "ViewFont1", "Font 1"},
    {"font 2", "ViewFont2", "Font 2"},
    {"change font 1", "ViewChangeFont1", "Change font 1..."},
    {"change font 2", "ViewChangeFont2", "Change font 2..."},
    {"zoom in", "ViewZoomIn", "Zoom &in"},
    {"zoom out", "ViewZoomOut", "Zoom &out"},
    {"normal size", "ViewZoomNormal", "&Normal size"},
    {"word wrap", "ViewWordWrap", "&Word wrap"},
    {"line numbers", "ViewLineNumbers", "Line n&umbers"},
    {"current line", "ViewCurrentLine", "&Highlight current line"},
    {"url", "ViewURL", "URL-autodetect"},
    {"language", "ViewLanguage", "&Language..."},
    {"check spelling", "ViewSpelling", "Check &spelling"},
    {"add to dictionary", "SpellAddWord", "Add to dictionary"},
    {"ignore word", "SpellIgnoreWord", "Ignore"},
    {"show blanks", "ViewShowBlanks", "Show &blanks and line breaks"},
    {"change case", "EditChangeCase", "Change Ca&se..."},
    {"dos to win", "EditConvertToWin", "Dos => &Win"},
    {"win to dos", "EditConvertToDos", "Win => &Dos"},
    {"win to koi", "EditConvertTo8", "Win => KOI8R"},
    {"koi to win", "EditConvert8ToWin", "KOI8R => Win"},
    {"utf8 to win", "EditConvertUtf8ToWin", "&UTF-8 => Win"},
    {"win to utf8", "EditConvertToUtf8", "Win => UTF-&8"},
    {"detect code page", "EditConvertDetect", "Detect code &page..."},
    {"repair garbled", "EditConvertRepair", "Repair &garbled text..."},
    {"switch layout", "EditConvertLayout", "Switch &keyboard layout"},
    {"transliterate", "EditConvertTranslit", "&Transliterate"},
    {"about", "HelpAbout", "&About..."},
    {"find", "SearchFind", "&Find text..."},
    {"replace", "SearchReplace", "&Replace..."},
    {"find next", "SearchNext", "Find &next"},
    {"find previous", "SearchPrevious", "Find pre&vious"},
    {"go to position", "SearchGoToPosition", "&Go to position..."},
}};

} // namespace

// Holds as 143 = 60 + 83. It stops the build when TUiStrings::Count changes but the 83 written in
// the header does not.
static_assert(LanguageKeyCount == CaptionKeyCount + TUiStrings::Count);

const std::array<TCaptionKey, CaptionKeyCount> &CaptionKeys() { return kCaptionKeys; }

// Compares byte ranges instead of using the locale, so "Save As" becomes "save as" while bytes
// above 127 stay put whether char is signed or not.
std::string LowerKey(std::string_view key) {
    std::string lowered(key);
    for (char &c : lowered)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return lowered;
}

// "Save As" gives 10, the row of "save as". ApplyLanguageEntry takes -1 as the sign to try the key
// on UiStrings instead.
int CaptionKeyIndex(std::string_view key) {
    const std::string lowered = LowerKey(key);
    for (int i = 0; i < CaptionKeyCount; ++i)
        if (lowered == kCaptionKeys[i].key)
            return i;
    return -1;
}

bool IsLanguageKey(std::string_view key) {
    if (CaptionKeyIndex(key) >= 0)
        return true;
    // CaptionKeyIndex lowers only its own copy, so the key is lowered again for this table. Whole
    // keys are compared: "change case" is a caption, while "change case w" is found only here.
    const std::string lowered = LowerKey(key);
    for (const auto &entry : TUiStrings::entries())
        if (lowered == entry.key)
            return true;
    return false;
}
