#pragma once
// The document named on the command line. The program takes the raw command
// line, not the split arguments, so that a path with blanks needs no quotes
// and two names given together form one path.

#include <QString>
#include <QStringList>

// The command line as the system would pass it: the arguments (program path
// first) joined by one blank, each one that is empty or holds a blank or a
// control character put in double quotes.
QString RawCommandLine(const QStringList &arguments);

// How many arguments follow the program's own path. Blanks and control
// characters separate arguments; a double quote groups everything up to the
// next double quote into the argument and is dropped; counting ends at the
// first argument that comes out empty.
int ParamCount(const QString &commandLine);

// The document path, or empty when none: when ParamCount is at least one,
// everything after the program's path (which ends before its closing quote
// when quoted, else before its first blank), with blanks and double quotes
// stripped from both ends and nothing else changed.
QString CommandLineDocument(const QString &commandLine);
