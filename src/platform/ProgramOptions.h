#pragma once
// The program's own command-line options. Qt's options (-reverse,
// -stylesheet, ...) are not among them: the program never hands its command
// line to Qt, so a document's name cannot change how the window is made.
//
//   quillery [options] [+LINE[:COLUMN]] [--] [document]
//   quillery --detect FILE...
//   quillery --convert-to KEY [--repair] [--encoding KEY] (--output DIR | --in-place) FILE...
//
// "--" ends the options: what follows is the document however it is
// spelled. A single name is taken exactly as given; several names are one
// path with blanks, by the raw command-line rule of CommandLineDocument.

#include <QString>
#include <QStringList>

struct TProgramOptions {
    enum class Action { Run, Help, Version, ListEncodings, Detect, ConvertTo, Error };
    Action action = Action::Run;
    QString document;  // empty: none named
    int line = 0;      // 1-based; 0: not given
    int column = 0;    // 1-based; 0: not given
    QString encoding;  // the code page's first name in EncodingNames(); empty: not given
    QString error;     // one line, for Action::Error
    // Detect and ConvertTo: the files, each exactly as given.
    QStringList files;
    // ConvertTo: the page to write (a first name of EncodingNames()), whether
    // to repair garbled text, and where: a folder, or over each file.
    QString convertTo;
    bool repair = false;
    QString output;
    bool inPlace = false;
};

// Parses the arguments as the process received them, the program path first.
TProgramOptions ParseProgramOptions(const QStringList &arguments);

// The code pages --encoding takes: each line's names (the first is the one
// ParseProgramOptions reports), case-insensitive, and what the editor calls
// the page.
struct TEncodingName {
    QStringList names;
    QString title;
};
const QList<TEncodingName> &EncodingNames();

// What --list-encodings prints: a line per code page.
QString EncodingListText();

// What --help prints (translated through the program's translations).
QString ProgramHelpText();

// The program's version, as the build names it ("1.4").
QString ProgramVersion();

// What --version prints: the program's name and version, one line.
QString ProgramVersionText();

// The one line of usage printed under an error.
QString ProgramUsageLine();
