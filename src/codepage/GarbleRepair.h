#pragma once
// Repair of garbled Russian text: the search for the chain of wrong readings
// that made it. Text in one code page read in another (and perhaps saved in a
// third) turns into "РџСЂРёРІРµС‚" or "оПХБЕР"; undoing each reading is a
// re-encoding step, and the chain of up to three steps whose result reads as
// Russian writing, clearly better than the text as it is and than any other
// chain, is the repair. Plain functions over bytes, no window.

#include "codepage/CodePage.h"
#include "codepage/LetterShapes.h"
#include "text/SplitText.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One step of a repair: the bytes are text in from; write it in to.
struct TRecodeStep {
    CodePage from;
    CodePage to;
    bool operator==(const TRecodeStep &) const = default;
};

struct TRepair {
    std::vector<TRecodeStep> steps; // empty: nothing to repair
    TShapeReading result;           // how the repaired sample reads
    bool found() const { return !steps.empty(); }
};

// The longest chain the search tries, and the most of a text it looks at.
constexpr int MaxRepairSteps = 3;
constexpr std::size_t RepairSampleLimit = 64 * 1024;

// Searches the chains over Windows-1251, CP866, KOI8-R, UTF-8, Windows-1252
// and ISO-8859-1 on a sample of text (at most RepairSampleLimit bytes, from
// its first line with a byte above 0x7F). Only chains that lose nothing on
// the sample count.
TRepair FindRepair(std::string_view text);
// The same over the editor's text as it is held, in two pieces.
TRepair FindRepair(SplitText text);

// The likelihood of the letter pairs of what a chain makes of the sample
// (LetterPairScore; the sample as it is for no steps).
using RepairPairScore = std::function<std::int64_t(const std::vector<TRecodeStep> &)>;

// The search's verdict over what it found (each chain with a result of its
// own): the best result, when it reads as Russian writing clearly better
// than the text as it is (asIs) and than the next result; none when two are
// as good as each other, unless they are one-step chains and pairsOf sets
// one clearly above the others. Where pairsOf is given, the result's letter
// pairs must read as Russian too, and they can tell it clearly better than
// the text as it is.
TRepair PickRepair(const TShapeReading &asIs, std::vector<TRepair> found, const RepairPairScore &pairsOf = {});

// Runs the steps over the whole text, one pass each; false when a step would
// lose something in a part the sample did not cover.
bool ApplyRepair(const std::vector<TRecodeStep> &steps, std::string_view text, std::string &out);

// The line of repaired (text after ApplyRepair) that stands where the first
// line of text with a byte above 0x7F stood, or the first line when there is
// none: every step keeps each line-break byte as it is, so the lines match
// one for one. At most limit bytes of it.
std::string_view RepairedLine(std::string_view text, std::string_view repaired, std::size_t limit);

// Whether the repair is no more than converting the text from page to
// Windows-1251: the one step of that conversion.
bool OnlyConverts(const TRepair &repair, CodePage page);

// How the damage came about, for the message: the text was in original, then
// read in each reading's page and saved in its second page; what was saved
// last the editor reads as Windows-1251, which goes without saying unless it
// was the one wrong reading ("Text in UTF-8 that was read as Windows-1251").
struct TGarbleReading {
    CodePage readAs;
    CodePage savedAs; // Windows1251: kept as read
    bool operator==(const TGarbleReading &) const = default;
};
struct TGarbleStory {
    CodePage original = CodePage::Windows1251;
    std::vector<TGarbleReading> readings;
};
TGarbleStory StoryOf(const std::vector<TRecodeStep> &steps);
