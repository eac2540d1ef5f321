#pragma once
// A document's file in its code page: read into the text model's text (in
// the page's encoding, codepage/FileCodePage.h: EncodingOf), written back
// from it. The decoding and the lossless
// check are one pass over the bytes the load already holds; the encoding one
// pass over the text's two halves, which are not moved.

#include "codepage/FileCodePage.h"
#include "file/DocumentFile.h"
#include "file/FilePath.h"
#include "file/SafeSave.h"
#include "text/SplitText.h"

#include <functional>
#include <string_view>

struct TPageLoad {
    const TFileCodePage *page = nullptr; // what the text was read in
    // What made the chosen page unfit for the file (empty when it was read
    // in it).
    TUnfit unfit;
};

// Names the page to read a file in from its bytes and their census as UTF-8.
using PageChooser = std::function<const TFileCodePage &(std::string_view bytes, const TUtf8Census &census)>;

// The load filter that reads the file in the page choose names for its bytes
// (a UTF-8 page as its byte-order mark has it) and records it in result;
// the document's encoding is EncodingOf(*result.page). When
// that page is not lossless for the file, it is read as Windows-1251 if
// fallBack is set, and otherwise refused: the filter throws and the text
// stays as it was (LoadInPage then returns the refused page with unfit set:
// the document still holds its old text).
LoadFilter PageFilter(TPageLoad &result, const PageChooser &choose, bool fallBack);

// Loads the file into doc through PageFilter. Throws EFileError as
// loadDocument does.
TPageLoad LoadInPage(TextDocument &doc, const FilePath &path, int limit, const PageChooser &choose, bool fallBack,
                     const LoadProgress &progress = {});

// Runs load (which reads the file through the filter it is handed, as
// TRichEdit::LoadFromFile does) with PageFilter, and says what it was read in.
TPageLoad LoadInPage(const std::function<void(const LoadFilter &)> &load, const PageChooser &choose, bool fallBack);

// Writes text (in the encoding) to the file in the page, through SafeSave.
// When the page cannot hold every character, nothing is written and the
// result says how many and where the first is. Throws EFileError.
TUnfit SaveInPage(const SplitText &text, TextEncoding encoding, const FilePath &path, const TFileCodePage &page,
                  const SaveProgress &progress = {});
// The same for Windows-1251 text.
inline TUnfit SaveInPage(const SplitText &text, const FilePath &path, const TFileCodePage &page,
                         const SaveProgress &progress = {}) {
    return SaveInPage(text, TextEncoding::Windows1251, path, page, progress);
}
