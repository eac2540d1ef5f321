#pragma once
// The size of the document's file as it will be saved, for the status bar,
// at the same cost on any length of text. A file that takes the text's bytes
// as they are is its length (and mark). Otherwise (a UTF-8 document in a
// one-byte page, any text in UTF-16, a Windows-1251 text in UTF-8) the bytes
// are counted once, when first asked after the text was replaced whole or
// the page changed, and then kept: each edit takes out the count of the
// bytes it removes and adds that of the bytes it puts in, counted over the
// edit and the few bytes either side whose characters it may change.

#include "codepage/SavedLength.h"
#include "editor/RichEdit.h"

#include <cstddef>
#include <cstdint>
#include <optional>

class TSavedSize {
public:
    explicit TSavedSize(const TRichEdit &editor);
    ~TSavedSize();
    TSavedSize(const TSavedSize &) = delete;
    TSavedSize &operator=(const TSavedSize &) = delete;

    // The page the file will be saved in; unset, the size is the length.
    void SetPage(const TFileCodePage &page);
    // The file's bytes, its mark included.
    std::int64_t Size();

private:
    void beforeChange(int position, int removed);
    // The edit heard last has been made: its part of the text is counted again.
    void settle();

    const TRichEdit &editor_;
    int listener_ = -1;
    const TFileCodePage *page_ = nullptr;
    bool known_ = false;         // count_ is the text's, in counted_
    TextEncoding counted_ = TextEncoding::Windows1251;
    std::int64_t count_ = 0;     // without the mark
    struct Pending {
        std::size_t from, to;    // the part an edit is changing, as it was
        std::size_t length;      // the text's length before the edit
        std::int64_t count;      // the part's count before the edit
    };
    std::optional<Pending> pending_;
};
