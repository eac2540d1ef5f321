/*
 * Each converter here is the same loop run over a different 256-entry table, so a change to that
 * loop reaches every code page and both directions at once. No state is kept between calls.
 */
#include "codepage/Convert.h"

#include "codepage/CodePages.h"

namespace {

std::string translate(std::string_view text, const codepages::ByteTable &table) {
    std::string out(text.size(), '\0');
    // The cast to unsigned char keeps the index within 0 to 255. Where char is signed, byte 0xE0
    // would otherwise be -32 and reach far outside the table.
    for (std::size_t i = 0; i < text.size(); ++i)
        out[i] = static_cast<char>(table[static_cast<unsigned char>(text[i])]);
    return out;
}

} // namespace

std::string KoiToWin(std::string_view text) { return translate(text, codepages::KoiToWinTable); }
std::string WinToKoi(std::string_view text) { return translate(text, codepages::WinToKoiTable); }
std::string DosToWin(std::string_view text) { return translate(text, codepages::DosToWinTable); }
std::string WinToDos(std::string_view text) { return translate(text, codepages::WinToDosTable); }
std::string IsoToWin(std::string_view text) { return translate(text, codepages::IsoToWinTable); }
std::string WinToIso(std::string_view text) { return translate(text, codepages::WinToIsoTable); }
std::string MacToWin(std::string_view text) { return translate(text, codepages::MacToWinTable); }
std::string WinToMac(std::string_view text) { return translate(text, codepages::WinToMacTable); }
std::string Ibm855ToWin(std::string_view text) { return translate(text, codepages::Ibm855ToWinTable); }
std::string WinToIbm855(std::string_view text) { return translate(text, codepages::WinToIbm855Table); }
