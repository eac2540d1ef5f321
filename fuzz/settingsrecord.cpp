// The settings record, its bytes alone: whatever the file holds decodes to a
// record that encodes back to the very bytes; the text fields read back as
// they are stored, and a path stored again reads the same. No window, so it
// runs thousands of inputs a second; settings.cpp applies the record to the
// main window.

#include "settings/SettingsRecord.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void checkText(const TShortString &field) {
    const std::string text = GetShortString(field);
    TShortString copy = field;
    SetShortString(copy, text);
    if (std::memcmp(&copy, &field, sizeof field) != 0)
        std::abort();
    // A path stored anew reads back as it was read, or, where its UTF-8 is
    // longer than the field (bytes that were no UTF-8 read as U+FFFD), as a
    // prefix of it.
    const QString path = GetPath(field);
    TShortString again{};
    SetPath(again, path);
    const QString back = GetPath(again);
    if (path.toUtf8().size() <= 255 ? back != path : !path.startsWith(back))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    TSettingsBytes bytes{};
    std::memcpy(bytes.data(), data, std::min(size, bytes.size()));
    TSettingsRecord record;
    DecodeSettingsRecord(bytes, record);
    if (EncodeSettingsRecord(record) != bytes)
        std::abort();
    TSettingsBytes swapped = bytes;
    SwapSettingsIntegers(swapped);
    SwapSettingsIntegers(swapped);
    if (swapped != bytes)
        std::abort();
    for (const TShortString *field : {&record.LastDir, &record.LangDir, &record.LangFile, &record.DosFont.Name,
                                      &record.WindowsFont.Name})
        checkText(*field);
    return 0;
}
