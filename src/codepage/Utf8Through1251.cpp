#include "codepage/Utf8Through1251.h"

#include "codepage/CodePageDetect.h"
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

namespace {

// Characters of U+2600 and up are in none of the pages a repair step
// reads or writes.
constexpr char32_t NoStepPage = 0x2600;

bool inSomeStepPage(const utf8::Char &c) { return c.cp < NoStepPage; }

} // namespace

// UTF-8 read as Windows-1251 and saved as UTF-8 ("РёР»Рё"), seen from the
// document's bytes: two readings of UTF-8 as Windows-1251.
static const std::vector<TRecodeStep> &utf8ReadAsWindows1251Twice() {
    static const std::vector<TRecodeStep> steps = {{CodePage::Utf8, CodePage::Windows1251},
                                                   {CodePage::Utf8, CodePage::Windows1251}};
    return steps;
}

TRepair FindUtf8Repair(SplitText utf8Text) {
    std::string copy;
    const std::string_view sample = DetectionSample(utf8Text, copy, 4 * RepairSampleLimit);
    std::string blanked;
    blanked.reserve(sample.size());
    for (std::size_t i = 0; i < sample.size();) {
        const utf8::Char c = utf8::charAt(sample, i);
        if (inSomeStepPage(c))
            blanked.append(sample.substr(i, c.length));
        else
            blanked += ' ';
        i += c.length;
    }
    TRepair repair = FindRepair(std::string_view(blanked));
    // The document's own reading of its bytes is no repair.
    const std::vector<TRecodeStep> asItIs = {{CodePage::Utf8, CodePage::Windows1251}};
    if (repair.found() && repair.steps != asItIs)
        return repair;
    // "РёР»Рё" of a text that held characters Windows-1251 lacks ("в†’" for
    // an arrow) cannot go back through Windows-1251, but its characters are
    // the bytes of that text in UTF-8: the search reads their Windows-1251
    // bytes with each sequence of such a character a blank.
    const std::string reading = Windows1251Reading(sample);
    const short *byteFor = cp1251::byteTable();
    std::string readable;
    readable.reserve(reading.size());
    for (std::size_t i = 0; i < reading.size();) {
        const utf8::Char c = utf8::charAt(std::string_view(reading), i);
        const bool held = c.cp < 0x80 || (c.cp < 0x10000 && byteFor[c.cp] >= 0);
        if (c.length > 1 && !held)
            readable += ' ';
        else
            readable.append(reading, i, c.length);
        i += c.length;
    }
    repair = FindRepair(std::string_view(readable));
    if (repair.steps == asItIs)
        return {utf8ReadAsWindows1251Twice(), repair.result};
    return {};
}

bool RepairUtf8Text(const std::vector<TRecodeStep> &steps, std::string_view utf8Text, std::string &out) {
    out.clear();
    if (steps == utf8ReadAsWindows1251Twice()) {
        // The characters' Windows-1251 bytes are the text in UTF-8: taken
        // as they are, nothing Windows-1251 lacks is lost.
        out = ConvertUtf8Text(utf8Text, &Utf8ToWin);
        return out != utf8Text;
    }
    std::string repaired;
    if (ApplyRepair(steps, utf8Text, repaired)) {
        out = WinToUtf8(repaired);
        return out != utf8Text;
    }
    // Stretch by stretch between the characters no step can take.
    out.reserve(utf8Text.size());
    std::size_t from = 0;
    const auto stretch = [&](std::size_t end) {
        const std::string_view part = utf8Text.substr(from, end - from);
        if (ApplyRepair(steps, part, repaired))
            out.append(WinToUtf8(repaired));
        else
            out.append(part);
    };
    for (std::size_t i = 0; i < utf8Text.size();) {
        const utf8::Char c = utf8::charAt(utf8Text, i);
        if (!inSomeStepPage(c)) {
            stretch(i);
            out.append(utf8Text.substr(i, c.length));
            from = i + c.length;
        }
        i += c.length;
    }
    stretch(utf8Text.size());
    return out != utf8Text;
}

std::string Windows1251Reading(std::string_view utf8Text) {
    std::string out;
    out.reserve(utf8Text.size());
    ForEachWindows1251Run(
        utf8Text, [&](std::string_view run) { out.append(run); },
        [&](std::string_view other) {
            for (std::size_t i = 0; i < other.size(); i += utf8::charAt(other, i).length)
                out += ' ';
        });
    return out;
}
