// The code-page conversions keep the length, and give back what the tables
// promise: DOS -> Windows -> DOS and Windows -> DOS -> Windows return any
// text; Windows -> KOI8-R -> Windows returns every letter, capital Yo, the
// copyright sign and every byte below 0x80 but NUL; decoding Windows-1251
// and encoding it again returns any text; normalizing is done once.

#include "codepage/Convert.h"
#include "codepage/Cp1251.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool koiKeeps(unsigned char b) { return (b >= 0x01 && b < 0x80) || b >= 0xC0 || b == 0xA8 || b == 0xA9; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);

    if (WinToDos(DosToWin(text)) != text || DosToWin(WinToDos(text)) != text)
        std::abort();

    const std::string koi = WinToKoi(text);
    const std::string back = KoiToWin(koi);
    if (koi.size() != size || back.size() != size)
        std::abort();
    for (std::size_t i = 0; i < size; ++i)
        if (koiKeeps(data[i]) && static_cast<unsigned char>(back[i]) != data[i])
            std::abort();

    const QString decoded = cp1251::decode(text);
    if (decoded.size() != qsizetype(size) || cp1251::encode(decoded) != text)
        std::abort();
    // Text from outside: every character becomes its byte or "?", once.
    const QString foreign = QString::fromUtf8(text.data(), qsizetype(size));
    const QString normal = cp1251::normalize(foreign);
    if (cp1251::normalize(normal) != normal || cp1251::decode(cp1251::encode(normal)) != normal)
        std::abort();
    return 0;
}
