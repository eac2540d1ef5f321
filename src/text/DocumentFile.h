#pragma once
// Reading a document from a file and writing it back, byte for byte.

#include "text/FileError.h"

#include <QString>

#include <cstdint>
#include <functional>

class QFile;
class TextDocument;

// Told the bytes read so far and the file's size while a load runs.
using LoadProgress = std::function<void(int64_t done, int64_t total)>;

// Replaces the document's text with the file's bytes: the style of its first
// line break (CR LF when it has none), mixed breaks converted, no undo
// record, the modified flag untouched. Only a regular file is opened (a FIFO,
// socket, device or folder is refused before anything could block), and no
// more than `limit` bytes are ever kept (limit <= 0: the document's maximum).
// Throws EFileError with the system's reason; the document is left as it was.
void loadDocument(TextDocument &doc, const QString &path, int limit, const LoadProgress &progress = {});

// The same from a regular file its caller has opened for reading (and
// checked to be one on that descriptor).
void loadDocument(TextDocument &doc, QFile &file, int limit, const LoadProgress &progress = {});

// Writes the text to the file through a temporary file swapped in whole;
// fails where the folder cannot be written. Throws EFileError.
void saveDocument(const TextDocument &doc, const QString &path);
