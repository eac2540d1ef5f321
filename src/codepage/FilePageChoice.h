#pragma once
// Which code page a file is read in when it is opened: the one the user chose
// for it (Read as, or remembered from last time), or the one the detector is
// sure of, or Windows-1251. A page is used only where it is lossless for the
// file; what the open did is told back so the code-page bar can say it.

#include "codepage/CodePage.h"
#include "codepage/FileCodePage.h"
#include "codepage/CodePageDetect.h"
#include "codepage/GarbleRepair.h"
#include "codepage/Utf8Census.h"

#include <string_view>
#include <vector>

// The file code page that reads text of the detector's page; null for
// Windows-1251, ASCII, Unknown and the Western pages.
const TFileCodePage *FilePageOf(CodePage page);
// The detector's page for a file code page (Windows-1251 for itself).
CodePage CodePageOf(const TFileCodePage &page);

// What an open did about the file's code page.
struct TOpenedPage {
    enum class How {
        Windows1251, // nothing else was asked or recognised
        Chosen,      // Read as, or the page remembered for the file
        Recognised,  // the detector was sure, and the page is lossless
        NotLossless, // the detector was sure, but the page is not lossless
    };
    How how = How::Windows1251;
    const TFileCodePage *page = &Windows1251Page(); // what the text was read in
    const TFileCodePage *wanted = nullptr;          // NotLossless: the page refused
    TUnfit unfit;                                   // NotLossless: why
    // The file held ASCII alone: the same in every page, garbled by no
    // reading, so there is nothing to recognise or repair in it.
    bool ascii = false;
};

// The one decision the open and Edit > Convert > Detect share: the page the
// detector is sure of (SureDetection over a sample), unless the repair
// search finds the text garbled by another chain of readings (then
// Unknown). Windows-1251, ASCII or Unknown when no other page is sure.
TDetection RecognisePage(SplitText text);
inline TDetection RecognisePage(std::string_view text) { return RecognisePage(SplitText(text)); }

// The page to try for the file's bytes: chosen when given, else the one the
// detector is sure of when recognise is set (unless the repair search finds
// the bytes garbled by another chain of readings), else Windows-1251. Looks
// at a sample of the bytes only, and at the bytes' census when it is given
// (bytes of ASCII alone are then seen to be in no other page at once).
const TFileCodePage &PageToTry(std::string_view bytes, const TFileCodePage *chosen, bool recognise,
                               const TUtf8Census *census = nullptr);

// Everything an open without a chosen page decides about a file, from its
// bytes alone: the page it is read in, and what the code-page bar then says.
// The window and `quillery --detect` both take it from here.
struct TOpenVerdict {
    enum class What {
        Default,     // read as Windows-1251, nothing to say
        Recognised,  // read in the page the detector is sure of
        NotLossless, // the detector named a page that is not lossless for the file
        Garbled,     // read as Windows-1251; the repair search names a chain
    };
    What what = What::Default;
    const TFileCodePage *page = &Windows1251Page(); // what the text is read in
    const TFileCodePage *wanted = nullptr;          // NotLossless: the page refused
    TUnfit unfit;                                   // NotLossless: why
    std::vector<TRecodeStep> repair;                // Garbled: the chain
};

TOpenVerdict JudgeOpen(std::string_view bytes);
