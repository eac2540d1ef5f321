#pragma once
// How many bytes a document's text takes in a file of a page, counted
// without writing them, over the whole text or a part of it, so that a
// count kept beside the text can follow an edit by counting what the edit
// took out and put in.
//
// In UTF-8 text a character is a well-formed sequence, any other byte one of
// its own: a character or byte the page has no place for counts as the one
// unit it would take (the save refuses such a text, and says where).

#include "codepage/FileCodePage.h"
#include "text/SplitText.h"

#include <cstddef>
#include <cstdint>

// What the page writes before the text: a byte-order mark or none.
std::int64_t SavedMarkLength(const TFileCodePage &page);

// Whether the page's file takes the text's bytes one for one (its length
// and the mark are its size, with no count).
bool SavedAsItIs(const TFileCodePage &page, TextEncoding encoding);

// The bytes of [from, to) of the text in the page, without the mark. In
// UTF-8 text the two ends must be places where the text parts whatever
// stands around them (SavedLengthStop): then the parts' lengths add up to the
// whole's. One pass that allocates nothing.
std::int64_t SavedLength(const TFileCodePage &page, TextEncoding encoding, SplitText text, std::size_t from,
                         std::size_t to);

// In UTF-8 text, the place at or before pos (at or after it with forward)
// where a character always ends and the next starts, whatever the text
// before and after holds, as long as the three bytes before it and the byte
// at it stay: the start or end of the text, a byte that continues nothing,
// or one after three bytes that continue something (no sequence is longer).
// At most four steps from pos.
std::size_t SavedLengthStop(SplitText text, std::size_t pos, bool forward);
