#pragma once
// Reading a document from a file, byte for byte (file/CodePageFile.h reads
// it in its code page and writes it back).

#include "codepage/Utf8Census.h"
#include "file/FileError.h"
#include "file/FilePath.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QFile;
class TextDocument;

// Told the bytes read so far and the file's size while a load runs.
using LoadProgress = std::function<void(int64_t done, int64_t total)>;
// What a load filter did to the bytes.
enum class Filtered {
    Kept,      // nothing
    MarkTaken, // took off their leading UTF-8 byte-order mark, and nothing else
    Changed,   // anything else
};
// Given the file's bytes before they become the text, with their census as
// UTF-8 (taken as they were read): may change them in place (decode them
// from the file's code page), or throw to refuse them, leaving the document
// as it was. Says what it did.
using LoadFilter = std::function<Filtered(std::string &bytes, const TUtf8Census &census)>;

// Replaces the document's text with the file's bytes: the style of its first
// line break (CR LF when it has none), mixed breaks converted, no undo
// record, the modified flag untouched. Only a regular file is opened (a FIFO,
// socket, device or folder is refused before anything could block), and no
// more than `limit` bytes are ever kept (limit <= 0: the document's maximum).
// Throws EFileError with the system's reason; the document is left as it was.
// The file is read once: its lines are found, its fingerprint taken and,
// for a filter, its census as UTF-8 taken as it is read. Returns that
// fingerprint (ContentHash of the whole text, as the recovery journal takes
// it) when the text is the bytes as read, or those after the UTF-8 mark the
// filter took off, and nothing otherwise (the filter changed them, or kept
// a mark the fingerprint left out).
std::optional<uint64_t> loadDocument(TextDocument &doc, const FilePath &path, int limit,
                                     const LoadProgress &progress = {}, const LoadFilter &filter = {});

// The same from a regular file its caller has opened for reading (and
// checked to be one on that descriptor).
std::optional<uint64_t> loadDocument(TextDocument &doc, QFile &file, int limit, const LoadProgress &progress = {},
                                     const LoadFilter &filter = {});

