#include "codepage/Utf8Census.h"

#include "codepage/AsciiText.h"
#include "codepage/FileCodePage.h"
#include "codepage/Utf8Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The census by its definition: one byte or one well-formed sequence at a
// time, left to right.
TUtf8Census byteByByte(std::string_view text) {
    TUtf8Census c;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        bool cut = false;
        const std::size_t length =
            static_cast<unsigned char>(text[i]) < 0x80 ? 1 : utf8::sequenceAt(text, i, cp, cut);
        if (length > 1)
            ++c.multiByte;
        if (length == 0 && c.invalid++ == 0)
            c.firstInvalid = i;
        i += length == 0 ? 1 : length;
    }
    return c;
}

// The census of text fed to the scan in pieces of `chunk` bytes, as a read
// brings them.
TUtf8Census fedInChunks(std::string_view text, std::size_t chunk) {
    Utf8CensusScan scan;
    for (std::size_t upTo = chunk; upTo < text.size(); upTo += chunk)
        scan.advance(text.substr(0, upTo));
    return scan.finish(text);
}

std::string census(const TUtf8Census &c) {
    return std::to_string(c.multiByte) + " long, " + std::to_string(c.invalid) + " stray, first at " +
           (c.firstInvalid == TUtf8Census::None ? std::string("none") : std::to_string(c.firstInvalid));
}

// Sequences well formed, malformed and cut, each put at every place of a
// text in which the walk's windows of 64 bytes, the chunks of a read and
// the pieces walked side by side all part somewhere.
const std::vector<std::string> &specimens() {
    static const std::vector<std::string> all = {
        "\xD0\x96",             // Ж
        "\xE2\x80\x94",         // an em dash
        "\xE0\xA0\x80",         // the least three-byte character
        "\xED\x9F\xBF",         // the last before the surrogates
        "\xEF\xBB\xBF",         // a byte-order mark
        "\xF0\x9F\x98\x80",     // an emoji
        "\xF4\x8F\xBF\xBF",     // the last code point
        "\xE0\x80\x80",         // overlong
        "\xED\xA0\x80",         // a surrogate
        "\xF0\x80\x80\x80",     // overlong
        "\xF4\x90\x80\x80",     // past the last code point
        "\xC0\x80",             // overlong
        "\xC1\xBF",             // overlong
        "\xF5\x80\x80\x80",     // no lead at all
        "\xFF",                 //
        "\x80",                 // a stray continuation byte
        "\xBF\xBF\xBF\xBF\xBF", // five of them
        "\xD0",                 // a lead with no continuation
        "\xE2\x80",             // three bytes cut after two
        "\xF0\x9F\x98",         // four cut after three
        "\xD0\xD0\x96",         // a lead, then Ж
        "\xE2\x80\xD0\x96",     // an em dash cut by Ж
    };
    return all;
}

// Texts of ASCII, of Cyrillic, and of both, the two-byte letters at either
// parity against the windows.
const std::vector<std::string> &fillers() {
    static const std::vector<std::string> all = [] {
        std::string ascii(150, 'a'), cyrillic, mixed;
        while (cyrillic.size() < 150)
            cyrillic += "\xD0\xB0"; // а
        while (mixed.size() < 150)
            mixed += "\xD0\xB4\xD0\xB0 a\r\n"; // "да a"
        return std::vector<std::string>{ascii, cyrillic, mixed};
    }();
    return all;
}

} // namespace

// Every way of taking the census gives the answer of a walk byte by byte,
// whatever stands where a window, a chunk of the read or a piece parts.
TEST(Utf8Census, EveryWayOfTakingItAgreesAtEveryPlace) {
    for (const std::string &filler : fillers()) {
        for (const std::string &specimen : specimens()) {
            for (std::size_t at = 0; at <= filler.size(); ++at) {
                // Put in, not over: the filler's letters are cut where it
                // lands, which is a case of its own.
                std::string text = filler;
                text.insert(at, specimen);
                for (const bool strayLater : {false, true}) {
                    if (strayLater)
                        text.insert(text.size() - 5, "\x80");
                    SCOPED_TRACE(testing::Message() << "filler " << &filler - fillers().data() << ", specimen "
                                                    << &specimen - specimens().data() << " at " << at
                                                    << (strayLater ? ", a stray byte near the end" : ""));
                    const TUtf8Census expected = byteByByte(text);
                    ASSERT_EQ(census(CensusOf(text)), census(expected));
                    ASSERT_EQ(census(CensusOf(text, 50)), census(expected)); // three pieces
                    for (const std::size_t chunk : {1, 3, 64, 65})
                        ASSERT_EQ(census(fedInChunks(text, chunk)), census(expected)) << "chunks of " << chunk;
                    ASSERT_EQ(CensusOf(text).ascii(), IsAsciiText(text));
                }
            }
        }
    }
}

// A long text walked in pieces of every small size: each piece starts where
// the walk of the whole takes a step, even in a run of continuation bytes
// longer than any sequence.
TEST(Utf8Census, PiecesStartWhereTheWalkSteps) {
    std::string text;
    for (int round = 0; round < 40; ++round)
        text += "\xD0\x96\xE2\x80\x94\xF0\x9F\x98\x80 \xBF\xBF\xBF\xBF\xBF\xBF\xE2\x80\xC0\xAF";
    const TUtf8Census expected = byteByByte(text);
    ASSERT_GT(expected.invalid, 0u);
    for (std::size_t piece = 1; piece <= 128; ++piece)
        ASSERT_EQ(census(CensusOf(text, piece)), census(expected)) << "pieces of " << piece;
}

// The UTF-8 pages fit a file as before, whether its census is given or taken
// here: a few bytes in no valid sequence among many characters are kept, a
// quarter of the characters and more is some other page, a sequence cut by
// the end is that many stray bytes, and the mark is no character of the
// text's.
TEST(Utf8Census, TheUtf8PagesFitTheFilesTheyFit) {
    const std::string prose = "\xD0\x94\xD0\xB0, \xD0\xBD\xD0\xB5\xD1\x82 \xE2\x80\x94 ok\r\n"; // "Да, нет — ok": 6
    const std::string mark = "\xEF\xBB\xBF", de = "\xD0\x94"; // Д
    std::string many;
    while (many.size() < 300)
        many += prose;
    const struct {
        std::string_view page;
        std::string text;
        std::size_t unfit, offset;
    } cases[] = {
        {"utf-8", "", 0, 0},
        {"utf-8", "plain ASCII", 0, 0},
        {"utf-8", prose, 0, 0},
        {"utf-8", mark + prose, 1, 0}, // the mark would be read as text
        {"utf-8", many + "\xFF", 0, 0},
        {"utf-8", de + "\xFF\xFF", 2, 2},
        {"utf-8", "\xCF\xF0\xE8\xE2\xE5\xF2", 6, 0}, // "Привет" in Windows-1251
        {"utf-8", prose + "\xE2\x80", 2, prose.size()},
        {"utf-8", many + "\xE2\x80", 0, 0},
        {"utf-8", "\xE2\x80" + prose + "\xD0", 3, 0},
        {"utf-8-bom", "", 1, 0},
        {"utf-8-bom", prose, 1, 0},
        {"utf-8-bom", mark + prose, 0, 0},
        {"utf-8-bom", mark + "ASCII after the mark", 0, 0},
        {"utf-8-bom", mark, 0, 0},
        {"utf-8-bom", mark + de + de + de + "\xFF", 1, 9},
        {"utf-8-bom", mark + de + de + de + de + "\xFF", 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.page << ": " << testing::PrintToString(c.text));
        const TFileCodePage &page = *FindFileCodePage(c.page);
        const TUtf8Census given = CensusOf(c.text);
        for (const TUtf8Census *census : {static_cast<const TUtf8Census *>(nullptr), &given}) {
            const TUnfit unfit = CheckLossless(page, c.text, census);
            EXPECT_EQ(unfit.count, c.unfit) << (census ? "census given" : "census taken");
            if (c.unfit > 0)
                EXPECT_EQ(unfit.offset, c.offset);
        }
    }
}

namespace {

// A scan told how many bytes are coming stops once they can be UTF-8 by no
// count the rest could bring; what it then gives never changes a decision,
// and the whole count is taken again wherever one is shown.
TEST(Utf8Census, AScanThatKnowsTheSizeStopsAtTextThatCanBeNoUtf8) {
    std::string win, utf8;
    while (win.size() < 200000)
        win += "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0! "; // "Привет, мир! " in Windows-1251
    const std::string cyrillic = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80! ";
    while (utf8.size() < 200000)
        utf8 += cyrillic;
    const auto scanned = [](const std::string &text, std::size_t total) {
        Utf8CensusScan scan(total);
        for (std::size_t upTo = 4096; upTo < text.size(); upTo += 4096)
            scan.advance(std::string_view(text).substr(0, upTo));
        return scan.finish(text);
    };
    const struct {
        const char *name;
        std::string text;
        bool stops;
    } cases[] = {
        {"Windows-1251 prose", win, true},
        {"UTF-8 prose", utf8, false},
        // Stray bytes first, but fewer than a quarter of what follows.
        {"a stray start, then UTF-8", std::string(4000, '\xFF') + utf8, false},
        {"UTF-8, then Windows-1251", utf8 + win, true},
        {"Windows-1251 in the first part only", win.substr(0, 20000) + utf8 + utf8, false},
    };
    const TFileCodePage &page = *FindFileCodePage("utf-8");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TUtf8Census whole = byteByByte(c.text);
        const TUtf8Census told = scanned(c.text, c.text.size());
        EXPECT_EQ(!told.complete, c.stops);
        if (told.complete)
            EXPECT_EQ(told, whole) << census(told) << " against " << census(whole);
        EXPECT_FALSE(told.ascii());
        EXPECT_EQ(told.utf8(), whole.utf8());
        // The count a refusal shows is of the whole file.
        const TUnfit unfit = CheckLossless(page, c.text, &told), full = CheckLossless(page, c.text, &whole);
        EXPECT_EQ(unfit.count, full.count);
        EXPECT_EQ(unfit.offset, full.offset);
        // Told a size the bytes do not keep (a file that grew as it was read):
        // the whole count.
        EXPECT_EQ(scanned(c.text, c.text.size() / 2), whole);
    }
}

} // namespace
