#pragma once
// The one-byte commands on the text of a UTF-8 document: Edit > Convert and
// the repair of garbled text work on Windows-1251 bytes, so each run of
// characters that Windows-1251 holds goes through them as those bytes and
// comes back as UTF-8; every other character, and every byte that is no
// UTF-8, stays as it is. The document stays UTF-8.

#include "codepage/CodePage.h"
#include "codepage/CodePages.h"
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
// The same for a conversion by one of the list's byte tables, written to
// out (emptied first) from the text where it lies: while each character
// keeps its length its new bytes go over its own place, and from the first
// that changes length the rest is built anew. Returns whether every
// character kept its length (the new text then has each line break where
// it stood).
bool ConvertUtf8Into(SplitText utf8Text, const codepages::ByteTable &table, std::string &out);

// The repair of garbled text in a UTF-8 document. Its bytes are what a
// one-byte document would hold of its file, so the repair's search runs on
// them: text in UTF-8 read as Windows-1251 is the document as it is (that
// one step is nothing to repair), "РёР»Рё" is that reading twice, "Ïðèâåò"
// is Windows-1251 read as Windows-1252 and saved in UTF-8. What the steps
// make is Windows-1251, written back in UTF-8. The search reads a sample in
// which each character no step's page holds (from U+2600 up: an emoji, a
// CJK sign) is a blank.
TRepair FindUtf8Repair(SplitText utf8Text);
// Runs the steps over the text; a stretch between characters no step's page
// holds that the steps would lose something of stays as it is. False when
// nothing would change.
bool RepairUtf8Text(const std::vector<TRecodeStep> &steps, std::string_view utf8Text, std::string &out);

// The Windows-1251 bytes of the characters of a UTF-8 text that Windows-1251
// holds, a blank for each other one: what recognition and the repair's
// search read (a blank splits words where "?" would make them look broken).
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
