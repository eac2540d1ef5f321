#include "codepage/Utf8Through1251.h"

#include "codepage/CodePageDetect.h"
#include "codepage/CodePages.h"
#include "codepage/Utf8.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// A conversion by a byte table, in one pass: each character Windows-1251
// holds is looked up by its byte, and what the table makes of that byte is
// written in UTF-8 straight from a table of its own; the runs need no
// strings between.
std::string convertByTable(std::string_view utf8Text, const codepages::ByteTable &table) {
    struct Bytes {
        char text[4];
        unsigned char length;
    };
    std::array<Bytes, 256> converted{};
    for (int b = 0; b < 256; ++b) {
        const std::string one = WinToUtf8(std::string(1, static_cast<char>(table[size_t(b)])));
        Bytes &to = converted[size_t(b)];
        to.length = static_cast<unsigned char>(std::min<size_t>(one.size(), sizeof to.text));
        std::copy_n(one.data(), to.length, to.text);
    }
    const short *byteFor = cp1251::byteTable();
    std::string out;
    out.resize(utf8Text.size() + utf8Text.size() / 2 + 16);
    size_t at = 0;
    const auto put = [&](const char *bytes, size_t length) {
        if (at + length > out.size())
            out.resize(out.size() + out.size() / 2 + length);
        std::memcpy(out.data() + at, bytes, length);
        at += length;
    };
    const auto putByte = [&](short b) {
        const Bytes &to = converted[size_t(b)];
        put(to.text, to.length);
    };
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(utf8Text[i]); };
    for (size_t i = 0; i < utf8Text.size();) {
        const unsigned char lead = byte(i);
        if (lead < 0x80 && byteFor[lead] >= 0) {
            putByte(byteFor[lead]);
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF && i + 1 < utf8Text.size() && (byte(i + 1) & 0xC0) == 0x80) {
            const char32_t cp = char32_t(lead & 0x1F) << 6 | char32_t(byte(i + 1) & 0x3F);
            if (byteFor[cp] >= 0)
                putByte(byteFor[cp]);
            else
                put(utf8Text.data() + i, 2);
            i += 2;
            continue;
        }
        const utf8::Char c = utf8::charAt(utf8Text, i);
        const short b = c.cp < 0x10000 ? byteFor[c.cp] : -1;
        if (b >= 0)
            putByte(b);
        else
            put(utf8Text.data() + i, c.length);
        i += c.length;
    }
    out.resize(at);
    return out;
}

} // namespace

std::string ConvertUtf8Text(std::string_view utf8Text, TConversion convert) {
    if (convert != &Utf8ToWin)
        if (const codepages::ByteTable *table = ConversionTable(convert))
            return convertByTable(utf8Text, *table);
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

namespace {

// Calls onWord with each word of Windows-1251 bytes (a longest run of bytes
// from 0x80, where ASCII parts words) and whether its bytes are UTF-8
// throughout, and onAscii with each run between.
template <class OnWord, class OnAscii>
void forEachWord(std::string_view bytes, OnWord onWord, OnAscii onAscii) {
    for (std::size_t i = 0; i < bytes.size();) {
        const bool high = static_cast<unsigned char>(bytes[i]) >= 0x80;
        std::size_t end = i;
        while (end < bytes.size() && (static_cast<unsigned char>(bytes[end]) >= 0x80) == high)
            ++end;
        const std::string_view part = bytes.substr(i, end - i);
        if (high)
            onWord(part, ScanUtf8(part).invalid == 0 && !ScanUtf8(part).cutAtEnd);
        else
            onAscii(part);
        i = end;
    }
}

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
    // A word whose bytes are no UTF-8 is text as it should be (Kazakh
    // "әліпби" beside the garbled Russian): it is read as blanks, and the
    // repair leaves it.
    const std::string reading = Windows1251Reading(sample);
    const short *byteFor = cp1251::byteTable();
    std::string readable;
    readable.reserve(reading.size());
    forEachWord(
        reading,
        [&](std::string_view word, bool utf8) {
            if (!utf8) {
                readable.append(word.size(), ' ');
                return;
            }
            for (std::size_t i = 0; i < word.size();) {
                const utf8::Char c = utf8::charAt(word, i);
                const bool held = c.cp < 0x10000 && byteFor[c.cp] >= 0;
                if (held)
                    readable.append(word.substr(i, c.length));
                else
                    readable += ' ';
                i += c.length;
            }
        },
        [&](std::string_view ascii) { readable.append(ascii); });
    repair = FindRepair(std::string_view(readable));
    if (repair.steps == asItIs)
        return {utf8ReadAsWindows1251Twice(), repair.result};
    return {};
}

bool RepairUtf8Text(const std::vector<TRecodeStep> &steps, std::string_view utf8Text, std::string &out) {
    out.clear();
    if (steps == utf8ReadAsWindows1251Twice()) {
        // The characters' Windows-1251 bytes are the text in UTF-8: taken
        // as they are, nothing Windows-1251 lacks is lost. A word whose
        // bytes are no UTF-8 was never garbled: it stays.
        out.reserve(utf8Text.size());
        ForEachWindows1251Run(
            utf8Text,
            [&](std::string_view run) {
                forEachWord(
                    run, [&](std::string_view word, bool utf8) { out.append(utf8 ? std::string(word) : WinToUtf8(word)); },
                    [&](std::string_view ascii) { out.append(ascii); });
            },
            [&](std::string_view other) { out.append(other); });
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
