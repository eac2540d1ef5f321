#pragma once
// The header of a journal that begins on a document's text as it stands: the
// file it was opened from or last saved to, or none for an untitled document.

#include "file/FilePath.h"
#include "recovery/JournalFormat.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// text: the document's text as the editor holds it; path: its file, or the
// untitled document's name; codePage: the file's code page as the document
// session names it. One pass over the text (its hash), read where it lies:
// the editor's two halves are not joined; none when the hash is given.
journal::Header JournalHeaderFor(const FilePath &path, bool untitled, SplitText text,
                                 const std::string &codePage = {}, std::optional<uint64_t> hash = std::nullopt);
