#include "codepage/Utf8Through1251.h"

#include "codepage/CodePageDetect.h"
#include "codepage/CodePages.h"
#include "codepage/Utf8.h"
#include "text/UnfilledString.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// A conversion by a byte table, in one pass: each character Windows-1251
// holds is looked up by its byte, and what the table makes of that byte is
// written in UTF-8 straight from a table of its own; the runs need no
// strings between.
class ByteTableThroughUtf8 {
public:
    struct Bytes {
        char text[4];
        unsigned char length;
    };

    explicit ByteTableThroughUtf8(const codepages::ByteTable &table) : byteFor_(cp1251::byteTable()) {
        for (int b = 0; b < 256; ++b) {
            const std::string one = WinToUtf8(std::string(1, static_cast<char>(table[size_t(b)])));
            Bytes &to = converted_[size_t(b)];
            to.length = static_cast<unsigned char>(std::min<size_t>(one.size(), sizeof to.text));
            std::copy_n(one.data(), to.length, to.text);
        }
    }

    // The character at i of view, wholly inside it: its length, and what it
    // becomes (null when it stays as it is).
    const Bytes *at(std::string_view view, size_t i, size_t &length) const {
        const auto byte = [&](size_t k) { return static_cast<unsigned char>(view[k]); };
        const unsigned char lead = byte(i);
        if (lead < 0x80) {
            length = 1;
            return ofCode(lead);
        }
        if (lead >= 0xC2 && lead <= 0xDF && i + 1 < view.size() && (byte(i + 1) & 0xC0) == 0x80) {
            length = 2;
            return ofCode(char32_t(lead & 0x1F) << 6 | char32_t(byte(i + 1) & 0x3F));
        }
        return ofChar(utf8::charAt(view, i), length);
    }
    // The same where the character may run across the join of the halves.
    const Bytes *at(SplitText text, size_t pos, size_t &length) const {
        return ofChar(utf8::charAt(text, pos), length);
    }

private:
    const Bytes *ofCode(char32_t cp) const {
        const short b = cp < 0x10000 ? byteFor_[cp] : -1;
        return b >= 0 ? &converted_[size_t(b)] : nullptr;
    }
    const Bytes *ofChar(const utf8::Char &c, size_t &length) const {
        length = c.length;
        return ofCode(c.cp);
    }

    std::array<Bytes, 256> converted_{};
    const short *byteFor_;
};

std::string convertByTable(std::string_view utf8Text, const ByteTableThroughUtf8 &through) {
    std::string out;
    out.resize(utf8Text.size() + utf8Text.size() / 2 + 16);
    size_t at = 0;
    for (size_t i = 0; i < utf8Text.size();) {
        size_t length = 0;
        const ByteTableThroughUtf8::Bytes *to = through.at(utf8Text, i, length);
        const char *bytes = to ? to->text : utf8Text.data() + i;
        const size_t n = to ? to->length : length;
        if (at + n > out.size())
            out.resize(out.size() + out.size() / 2 + n);
        std::memcpy(out.data() + at, bytes, n);
        at += n;
        i += length;
    }
    out.resize(at);
    return out;
}

// Writes over out (as long as the text) the characters of text from pos on
// while each keeps its length; returns where the first that does not
// stands, or the text's end.
size_t convertInPlace(const ByteTableThroughUtf8 &through, SplitText text, char *out) {
    const size_t split = text.first.size(), n = text.size();
    size_t pos = 0;
    const auto put = [&](const ByteTableThroughUtf8::Bytes *to, size_t length, const char *bytes) {
        if (to && to->length != length)
            return false;
        std::memcpy(out + pos, to ? to->text : bytes, length);
        pos += length;
        return true;
    };
    // The first half up to where a character may run on past it, the few
    // characters at the join, then the second half.
    const size_t safeEnd = split >= 4 ? split - 3 : 0;
    while (pos < safeEnd) {
        size_t length = 0;
        const auto *to = through.at(text.first, pos, length);
        if (!put(to, length, text.first.data() + pos))
            return pos;
    }
    while (pos < split) {
        size_t length = 0;
        const auto *to = through.at(text, pos, length);
        char bytes[4];
        for (size_t k = 0; k < length; ++k)
            bytes[k] = text.at(pos + k);
        if (!put(to, length, bytes))
            return pos;
    }
    while (pos < n) {
        size_t length = 0;
        const auto *to = through.at(text.second, pos - split, length);
        if (!put(to, length, text.second.data() + (pos - split)))
            return pos;
    }
    return pos;
}

} // namespace

bool ConvertUtf8Into(SplitText utf8Text, const codepages::ByteTable &table, std::string &out) {
    const ByteTableThroughUtf8 through(table);
    const size_t n = utf8Text.size();
    size_t kept = 0;
    out.clear();
    resizeUnfilled(out, n, [&](char *data, size_t &done) { kept = done = convertInPlace(through, utf8Text, data); });
    if (kept == n)
        return true;
    // From the first character whose length changes, the rest is built anew.
    std::string rest;
    rest.reserve(n - kept);
    const SplitText tail = utf8Text.sub(kept, n - kept);
    rest.append(tail.first).append(tail.second);
    out += convertByTable(rest, through);
    return false;
}

std::string ConvertUtf8Text(std::string_view utf8Text, TConversion convert) {
    if (convert != &Utf8ToWin)
        if (const codepages::ByteTable *table = ConversionTable(convert))
            return convertByTable(utf8Text, ByteTableThroughUtf8(*table));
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
