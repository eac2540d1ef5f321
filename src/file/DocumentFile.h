#pragma once
// Reading a document from a file, byte for byte (file/CodePageFile.h reads
// it in its code page and writes it back).

#include "file/FileError.h"
#include "file/FilePath.h"


#include <cstdint>
#include <functional>
#include <string>

class QFile;
class TextDocument;

// Told the bytes read so far and the file's size while a load runs.
using LoadProgress = std::function<void(int64_t done, int64_t total)>;
// Given the file's bytes before they become the text: may change them in
// place (decode them from the file's code page), or throw to refuse them,
// leaving the document as it was.
using LoadFilter = std::function<void(std::string &bytes)>;

// Replaces the document's text with the file's bytes: the style of its first
// line break (CR LF when it has none), mixed breaks converted, no undo
// record, the modified flag untouched. Only a regular file is opened (a FIFO,
// socket, device or folder is refused before anything could block), and no
// more than `limit` bytes are ever kept (limit <= 0: the document's maximum).
// Throws EFileError with the system's reason; the document is left as it was.
void loadDocument(TextDocument &doc, const FilePath &path, int limit, const LoadProgress &progress = {},
                  const LoadFilter &filter = {});

// The same from a regular file its caller has opened for reading (and
// checked to be one on that descriptor).
void loadDocument(TextDocument &doc, QFile &file, int limit, const LoadProgress &progress = {},
                  const LoadFilter &filter = {});

