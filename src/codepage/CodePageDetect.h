#pragma once
// Which code page a run of bytes is in: the detector behind the code-page bar
// and Edit > Convert > Detect. A plain function over bytes, no window.

#include "codepage/CodePage.h"
#include "text/SplitText.h"

#include <cstdint>
#include <string>
#include <string_view>

struct TDetection {
    CodePage page = CodePage::Unknown;
    // How sure the answer is, from 0 to 1: 1 for what a rule settles, less for
    // a guess from few letters.
    double confidence = 0;
};

TDetection DetectCodePage(std::string_view bytes);

// The one threshold the open and Edit > Convert > Detect share: an answer at
// least this sure is acted on (the open reads the file in the page, Detect
// names it); below it, both say they cannot tell.
constexpr double SureConfidence = 0.9;
// Among readings of equal shape that the library and the shapes agree on, a
// run under 60 letters is sure when its letter pairs are likelier by this
// much (tenths of a natural log) than those of the next reading (the figures
// that set it are in CodePageDetect.cpp).
constexpr std::int64_t SurePairMargin = 20;

bool IsSure(const TDetection &detection);
// DetectCodePage, with Unknown for an answer that is not sure.
TDetection SureDetection(std::string_view bytes);

// Whether the answer is a reason to offer converting a whole opened file to
// Windows-1251: another Russian code page, and sure of it.
bool OffersConversion(const TDetection &detection);

// The part of a long text worth looking at: from the start of the line of its
// first byte above 0x7F, at most limit bytes (cut before a UTF-8 sequence
// that would not fit). The whole text when it is short.
std::string_view DetectionSample(std::string_view text, std::size_t limit = 64 * 1024);
// The same over a text in two pieces (the editor's halves), read in place;
// a sample that spans the join is copied into `copy` (at most limit bytes).
std::string_view DetectionSample(SplitText text, std::string &copy, std::size_t limit = 64 * 1024);
