/*
 * Two library detectors are asked about the same bytes, and their textual answers are turned into
 * CodePage values through one shared name table. Each guess keeps its library handle in a
 * function-local static, created on the first call and reused afterwards. Calls to the same guess
 * must therefore not overlap.
 */
#include "OtherDetectors.h"

#include <enca.h>
#include <uchardet.h>

#include <cstring>
#include <string>

namespace {

CodePage byName(std::string name) {
    // Only ASCII letters are raised, so "windows-1251" becomes "WINDOWS-1251"; table entries must
    // be in capitals, since the comparison below is exact.
    for (char &c : name)
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    struct Name {
        const char *name;
        CodePage page;
    };
    static const Name names[] = {
        {"WINDOWS-1251", CodePage::Windows1251}, {"CP1251", CodePage::Windows1251},
        {"KOI8-R", CodePage::Koi8r},             {"IBM866", CodePage::Cp866},
        {"CP866", CodePage::Cp866},              {"ISO-8859-5", CodePage::Iso88595},
        {"MAC-CYRILLIC", CodePage::MacCyrillic}, {"MACCYRILLIC", CodePage::MacCyrillic},
        {"X-MAC-CYRILLIC", CodePage::MacCyrillic}, {"IBM855", CodePage::Ibm855},
        {"CP855", CodePage::Ibm855},             {"UTF-8", CodePage::Utf8},
        {"ASCII", CodePage::Ascii},              {"WINDOWS-1252", CodePage::Windows1252},
        {"ISO-8859-1", CodePage::Latin1},
    };
    for (const Name &n : names)
        if (name == n.name)
            return n.page;
    return name.empty() ? CodePage::Unknown : CodePage::Latin1; // another page altogether: not Cyrillic
}

} // namespace

CodePage UchardetGuess(std::string_view bytes) {
    static uchardet_t detector = uchardet_new();
    // The handle outlives the call, so the previous sample's state must be cleared first.
    uchardet_reset(detector);
    if (uchardet_handle_data(detector, bytes.data(), bytes.size()) != 0)
        return CodePage::Unknown;
    // Ends the input so that the detector settles its answer; the charset is read only after this.
    uchardet_data_end(detector);
    const char *name = uchardet_get_charset(detector);
    return byName(name ? name : "");
}

CodePage EncaDefaultGuess(std::string_view bytes) {
    static EncaAnalyser analyser = enca_analyser_alloc("ru");
    if (!analyser || bytes.empty())
        return CodePage::Unknown;
    const EncaEncoding found =
        enca_analyse_const(analyser, reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size());
    if (found.charset == ENCA_CS_UNKNOWN)
        return CodePage::Unknown;
    // The iconv style determines the spelling byName has to match.
    const char *name = enca_charset_name(found.charset, ENCA_NAME_STYLE_ICONV);
    return byName(name ? name : "");
}
