#pragma once
// Names for new, untitled documents.

#include <QString>

// The first of Text.txt, Text01.txt ... Text09.txt, Text10.txt ... Text99.txt,
// Text100.txt, Text101.txt ... that does not name an existing file in dir
// (a directory of that name does not count). dir ends in '/'. Returns the
// file name alone; nothing is created.
QString UntitledName(const QString &dir);
