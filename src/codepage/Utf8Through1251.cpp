#include "codepage/Utf8Through1251.h"

#include "codepage/Utf8.h"

std::string ConvertUtf8Text(std::string_view utf8Text, TConversion convert) {
    std::string out;
    out.reserve(utf8Text.size());
    ForEachWindows1251Run(
        utf8Text,
        [&](std::string_view run) {
            if (convert == &Utf8ToWin)
                out.append(run); // the bytes were UTF-8 all along
            else
                out.append(WinToUtf8(convert(run)));
        },
        [&](std::string_view other) { out.append(other); });
    return out;
}

bool RepairUtf8Text(const std::vector<TRecodeStep> &steps, std::string_view utf8Text, std::string &out) {
    out.clear();
    out.reserve(utf8Text.size());
    bool whole = true;
    std::string repaired;
    ForEachWindows1251Run(
        utf8Text,
        [&](std::string_view run) {
            if (!whole)
                return;
            whole = ApplyRepair(steps, run, repaired);
            out.append(WinToUtf8(repaired));
        },
        [&](std::string_view other) { out.append(other); });
    return whole;
}

std::string Windows1251Reading(std::string_view utf8Text) {
    std::string out;
    out.reserve(utf8Text.size());
    ForEachWindows1251Run(
        utf8Text, [&](std::string_view run) { out.append(run); },
        [&](std::string_view other) {
            for (std::size_t i = 0; i < other.size(); i += utf8::charAt(other, i).length)
                out += '?';
        });
    return out;
}
