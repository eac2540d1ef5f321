#pragma once
// The one-byte commands on the text of a UTF-8 document: Edit > Convert and
// the repair of garbled text work on Windows-1251 bytes, so each run of
// characters that Windows-1251 holds goes through them as those bytes and
// comes back as UTF-8; every other character, and every byte that is no
// UTF-8, stays as it is. The document stays UTF-8.

#include "codepage/CodePage.h"
#include "codepage/GarbleRepair.h"

#include <string>
#include <string_view>

// Calls onRun with the Windows-1251 bytes of each longest run of characters
// Windows-1251 holds, and onOther with the UTF-8 bytes of everything between
// (characters it lacks, stray bytes), in order. One pass.
template <class OnRun, class OnOther>
void ForEachWindows1251Run(std::string_view utf8Text, OnRun onRun, OnOther onOther);

// Edit > Convert in a UTF-8 document. UTF-8 => Win puts the bytes of a run
// back together as the UTF-8 they were ("Рї" becomes "п"); the other
// conversions give Windows-1251 text, written back in UTF-8.
std::string ConvertUtf8Text(std::string_view utf8Text, TConversion convert);

// The repair of garbled text in a UTF-8 document: false when a step would
// lose something.
bool RepairUtf8Text(const std::vector<TRecodeStep> &steps, std::string_view utf8Text, std::string &out);

// The Windows-1251 bytes of the characters of a UTF-8 text that Windows-1251
// holds, "?" for the others: what recognition and the repair's search read.
std::string Windows1251Reading(std::string_view utf8Text);

#include "codepage/Cp1251.h"
#include "codepage/Utf8Chars.h"

template <class OnRun, class OnOther>
void ForEachWindows1251Run(std::string_view utf8Text, OnRun onRun, OnOther onOther) {
    const short *byteFor = cp1251::byteTable();
    std::string run;
    std::size_t otherStart = 0, i = 0;
    const auto flushOther = [&](std::size_t end) {
        if (end > otherStart)
            onOther(utf8Text.substr(otherStart, end - otherStart));
    };
    while (i < utf8Text.size()) {
        const utf8::Char c = utf8::charAt(utf8Text, i);
        const short b = c.cp < 0x10000 ? byteFor[c.cp] : -1;
        if (b >= 0) {
            if (run.empty())
                flushOther(i);
            run += static_cast<char>(b);
        } else if (!run.empty()) {
            onRun(std::string_view(run));
            run.clear();
            otherStart = i;
        }
        i += c.length;
        if (b >= 0)
            otherStart = i;
    }
    if (!run.empty())
        onRun(std::string_view(run));
    else
        flushOther(utf8Text.size());
}
