#include "codepage/GarbleRepair.h"

#include "codepage/CodePageDetect.h"
#include "codepage/LetterPairs.h"
#include "codepage/Recode.h"

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <unordered_set>

namespace {

// The steps the search tries. A step writes in a Western page (the wrong
// reading it undoes was made in one) but never reads from one: text saved
// in a Western page after a wrong reading is the original bytes again. No
// step writes UTF-8: reading non-UTF-8 bytes as UTF-8 loses them, so such a
// reading cannot be undone. Between two Cyrillic one-byte pages, one of
// them is Windows-1251: a wrong reading was shown or kept in it, or made of
// it; CP866 read as KOI8-R and kept so is no story of ours, and letting such
// steps chain only swaps letters about.
std::vector<TRecodeStep> searchSteps() {
    const CodePage from[] = {CodePage::Utf8, CodePage::Windows1251, CodePage::Cp866, CodePage::Koi8r};
    const CodePage to[] = {CodePage::Windows1251, CodePage::Cp866, CodePage::Koi8r, CodePage::Windows1252,
                           CodePage::Latin1};
    std::vector<TRecodeStep> steps;
    const auto cyrillicByte = [](CodePage p) { return p == CodePage::Cp866 || p == CodePage::Koi8r; };
    for (const CodePage f : from)
        for (const CodePage t : to)
            if (f != t && !(cyrillicByte(f) && cyrillicByte(t)))
                steps.push_back({f, t});
    return steps;
}

struct Node {
    std::string text;
    std::vector<TRecodeStep> steps;
};

// Results in the order the search prefers them: by the shapes of their
// words, then by their share of the letters Russian uses most (a chain of
// wrong readings can swap letters for others of the same case, which leaves
// the shapes as they were).
bool before(const TShapeReading &a, const TShapeReading &b) {
    if (a.odd != b.odd)
        return a.odd < b.odd;
    if (a.broken != b.broken)
        return a.broken < b.broken;
    if (a.letters != b.letters)
        return a.letters > b.letters;
    if (a.plainLetters != b.plainLetters)
        return a.plainLetters > b.plainLetters;
    return a.letterScore > b.letterScore;
}

// Whether a reads as Russian by a clearly higher letter score: by 10 a
// letter (real text scores about 55, letters swapped for others far less).
bool clearlyMoreRussian(const TShapeReading &a, const TShapeReading &b) {
    return a.letterScore - b.letterScore >= 10 * std::max(a.letters, 2);
}

// Whether a is better than b by a margin the search trusts: b has a stray
// sign or a broken word, fewer letters or fewer letters in plain words, or
// a clearly lower letter score.
bool clearlyBetter(const TShapeReading &a, const TShapeReading &b) {
    if (!a.sound())
        return false;
    if (!b.sound() || b.letters < a.letters || b.plainLetters < a.plainLetters)
        return true;
    return clearlyMoreRussian(a, b);
}

// Letter pairs in tenths of a natural log a letter (LetterPairScore): real
// Russian prose scores about -32, letters swapped for others about -55 and
// below.
constexpr int russianPairs = -55;

// Whether letter pairs that score pairs over letters letters are likelier
// than other over otherLetters, letter for letter, by more than margin (in
// tenths of a natural log). No letters at all are the least likely. Text in
// KOI8-R read as Windows-1251 and its repair differ by 10 or more, clean
// text and a wrong repair of it by more than 20 the other way.
bool likelier(std::int64_t pairs, int letters, std::int64_t other, int otherLetters, int margin) {
    if (letters == 0 || otherLetters == 0)
        return otherLetters == 0 && letters > 0;
    return pairs * otherLetters - other * letters > static_cast<std::int64_t>(margin) * letters * otherLetters;
}

} // namespace

TRepair FindRepair(SplitText text) {
    std::string copy;
    return FindRepair(DetectionSample(text, copy, RepairSampleLimit));
}

TRepair FindRepair(std::string_view text) {
    const std::string_view sample = DetectionSample(text, RepairSampleLimit);
    if (std::none_of(sample.begin(), sample.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return {};
    // Western text, its accents inside Latin words ("verläßt"), is no
    // Russian text gone wrong: a chain could still make Cyrillic of it.
    // Garbled Russian has its bytes above 0x7F in words of their own.
    const TLatinContext latin = LatinContext(sample);
    if (latin.inLatinWords * 2 >= latin.high)
        return {};
    const TShapeReading asIs = ReadLetterShapes(sample, CodePage::Windows1251);

    static const std::vector<TRecodeStep> steps = searchSteps();
    std::unordered_set<std::size_t> seen{std::hash<std::string_view>{}(sample)};
    std::vector<TRepair> found;
    std::vector<Node> level{{std::string(sample), {}}};
    for (int depth = 1; depth <= MaxRepairSteps; ++depth) {
        std::vector<Node> next;
        for (const Node &node : level) {
            for (const TRecodeStep &step : steps) {
                // A step straight back undoes the one before.
                if (!node.steps.empty() && node.steps.back() == TRecodeStep{step.to, step.from})
                    continue;
                std::string out;
                if (!Recode(node.text, step.from, step.to, out) || !seen.insert(std::hash<std::string>{}(out)).second)
                    continue;
                std::vector<TRecodeStep> chain = node.steps;
                chain.push_back(step);
                found.push_back({chain, ReadLetterShapes(out, CodePage::Windows1251)});
                if (depth < MaxRepairSteps)
                    next.push_back({std::move(out), std::move(chain)});
            }
        }
        level = std::move(next);
    }
    // Two chains that swap letters for each other (KOI8-R read as
    // Windows-1251, and back) can come out alike letter by letter; their
    // letter pairs tell them apart.
    return PickRepair(asIs, std::move(found), [&sample](const std::vector<TRecodeStep> &chain) {
        std::string out;
        // Every chain found runs on the sample; were one not to, its pairs
        // would be less likely than any text's (and far from overflowing).
        constexpr std::int64_t unlikely =
            std::int64_t{LetterPairFloor} * 2 * static_cast<std::int64_t>(RepairSampleLimit + 1);
        return ApplyRepair(chain, sample, out) ? LetterPairScore(out) : unlikely;
    });
}

TRepair PickRepair(const TShapeReading &asIs, std::vector<TRepair> found, const RepairPairScore &pairsOf) {
    // Shorter chains first among equals: the search went by length.
    std::stable_sort(found.begin(), found.end(),
                     [](const TRepair &a, const TRepair &b) { return before(a.result, b.result); });
    if (found.empty() || !found[0].result.sound() || found[0].result.letters == 0)
        return {};
    // Among the results not clearly worse than the best, the shortest chain
    // wins: a longer one that only does as well swaps letters for others
    // (two wrong readings in a row) rather than undoing a reading. Two
    // chains of that length: no telling which is right.
    const TShapeReading &top = found[0].result;
    const TRepair *winner = nullptr;
    std::vector<const TRepair *> tied; // as short as the winner and as good
    for (const TRepair &r : found) {
        if (clearlyBetter(top, r.result))
            continue;
        if (!winner || r.steps.size() < winner->steps.size()) {
            winner = &r;
            tied.assign(1, &r);
        } else if (r.steps.size() == winner->steps.size()) {
            tied.push_back(&r);
        }
    }
    bool tie = tied.size() > 1;
    std::vector<std::int64_t> pairs; // of the tied results, when counted
    if (tie && pairsOf && winner->steps.size() == 1) {
        // Between one-step chains, the one whose letter pairs are likelier
        // than each other's by 3 (twenty to one) wins.
        for (const TRepair *r : tied)
            pairs.push_back(pairsOf(r->steps));
        const std::size_t most = static_cast<std::size_t>(std::max_element(pairs.begin(), pairs.end()) - pairs.begin());
        constexpr std::int64_t tieMargin = 30;
        bool clear = true;
        for (std::size_t i = 0; i < pairs.size(); ++i)
            clear = clear && (i == most || pairs[most] - pairs[i] >= tieMargin);
        if (clear) {
            winner = tied[most];
            pairs.assign(1, pairs[most]);
            tie = false;
        }
    }
    // And the result must read like Russian by its letters at all: real text
    // scores about 55 a letter, text with its letters swapped far less; nor
    // is it Russian writing when it has more signs than letters.
    constexpr int russianScore = 35;
    const TShapeReading &best = winner->result;
    if (tie || !best.sound() || best.letterScore < russianScore * best.letters || best.signs > best.letters)
        return {};
    // Text that reads as Russian writing as it is (KOI8-R small letters read
    // as Windows-1251 look like capitals) is repaired only when the result
    // has at least as many letters in plain words and reads clearly more
    // like Russian, and there are enough letters to tell.
    constexpr int enoughLetters = 15;
    if (asIs.sound() && (best.plainLetters < asIs.plainLetters || best.letters < enoughLetters))
        return {};
    if (!pairsOf)
        return !asIs.sound() || clearlyMoreRussian(best, asIs) ? *winner : TRepair{};

    // Where the letter pairs are counted, the result's must read as Russian
    // too, and they can tell it clearly more Russian than the text as it is.
    const std::int64_t bestPairs = pairs.empty() ? pairsOf(winner->steps) : pairs[0];
    if (bestPairs < static_cast<std::int64_t>(russianPairs) * best.letters)
        return {};
    const std::int64_t asIsPairs = pairsOf({});
    if (asIs.sound()) {
        // Its pairs must be the likelier in any case: two wrong readings in a
        // row can make the letters of clean text more frequent while their
        // pairs grow less likely.
        if (!likelier(bestPairs, best.letters, asIsPairs, asIs.letters, 0) ||
            !(clearlyMoreRussian(best, asIs) || likelier(bestPairs, best.letters, asIsPairs, asIs.letters, 5)))
            return {};
    } else if (asIs.plainLetters > best.plainLetters &&
               !likelier(bestPairs, best.letters, asIsPairs, asIs.letters, 5)) {
        // Text kept from reading right only by a stray sign (a letter of
        // another language) reads better as it is than in capitals, unless
        // those capitals' pairs are clearly more Russian.
        return {};
    }
    return *winner;
}

bool ApplyRepair(const std::vector<TRecodeStep> &steps, std::string_view text, std::string &out) {
    std::string current(text), next;
    for (const TRecodeStep &step : steps) {
        if (!Recode(current, step.from, step.to, next))
            return false;
        current.swap(next);
    }
    out = std::move(current);
    return true;
}

bool OnlyConverts(const TRepair &repair, CodePage page) {
    return repair.steps == std::vector<TRecodeStep>{{page, CodePage::Windows1251}};
}

std::string_view RepairedLine(std::string_view text, std::string_view repaired, std::size_t limit) {
    const auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
    const auto high = std::find_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    const auto lineStart =
        high == text.end() ? text.begin() : std::find_if(std::make_reverse_iterator(high), text.rend(), isBreak).base();
    std::ptrdiff_t breaks = std::count_if(text.begin(), lineStart, isBreak);
    std::size_t at = 0;
    for (; at < repaired.size() && breaks > 0; ++at)
        if (isBreak(repaired[at]))
            --breaks;
    const std::string_view rest = repaired.substr(at);
    const auto end = std::find_if(rest.begin(), rest.end(), isBreak);
    return rest.substr(0, std::min(static_cast<std::size_t>(end - rest.begin()), limit));
}

TGarbleStory StoryOf(const std::vector<TRecodeStep> &steps) {
    // Each repair step (from, to) undoes a reading in to saved in from; the
    // last repair step undoes the first reading.
    TGarbleStory story;
    for (auto step = steps.rbegin(); step != steps.rend(); ++step)
        story.readings.push_back({step->to, step->from});
    // Text in Windows-1251 "read as Windows-1251 and saved in P" was simply
    // text in P.
    if (!story.readings.empty() && story.readings.front().readAs == CodePage::Windows1251) {
        story.original = story.readings.front().savedAs;
        story.readings.erase(story.readings.begin());
    }
    // Then the editor read it as its own page: worth saying when that was
    // the only wrong reading.
    if (story.readings.empty())
        story.readings.push_back({CodePage::Windows1251, CodePage::Windows1251});
    return story;
}
