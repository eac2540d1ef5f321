#pragma once
// Files dragged from a file manager arrive as a list of file: URLs (most file
// managers add the paths as text too). A drop opens them when every URL names
// a local file; a drop of text, or of web addresses, is text to insert.

#include <QStringList>

class QMimeData;

// The local files a drop carries, in their order; empty when it carries none
// or also carries something that is not a local file.
QStringList DroppedFiles(const QMimeData &data);
