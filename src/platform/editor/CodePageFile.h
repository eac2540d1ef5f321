#pragma once
// A document's file in its code page: read into the editor's Windows-1251
// text, written back from it. The decoding and the lossless check are one
// pass over the bytes the load already holds; the encoding one pass over
// the editor's buffer, which is not moved.

#include "platform/FileCodePage.h"

#include <QString>

#include <functional>
#include <string_view>

class TRichEdit;

struct TPageLoad {
    const TFileCodePage *page = nullptr; // what the text was read in
    // What made the chosen page unfit for the file (empty when it was read
    // in it).
    TUnfit unfit;
};

// Loads the file in the page choose names for its bytes (a UTF-8 page as its
// byte-order mark has it). When that page is not lossless for the file, it is
// read as Windows-1251 if fallBack is set, and otherwise refused: the editor
// keeps its text. Throws EFileError as TRichEdit::LoadFromFile does.
TPageLoad LoadInPage(TRichEdit &editor, const QString &path,
                     const std::function<const TFileCodePage &(std::string_view bytes)> &choose, bool fallBack);

// Writes the text to the file in the page, through SafeSave. When the page
// cannot hold every character, nothing is written and the result says how
// many and where the first is. Throws EFileError.
TUnfit SaveInPage(const TRichEdit &editor, const QString &path, const TFileCodePage &page);
