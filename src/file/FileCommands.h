#pragma once
// The commands that work on files from the command line, without a window:
//
//   quillery --detect FILE...
//
// Each file is judged as the editor's open would judge it (the same choice
// of page, the same lossless check, the same repair search) and gets one
// line on `out`: its name as given, a tab, the key of the page it would be
// read in (windows-1251, koi8-r, utf-8, ...), a tab, and what else the open
// would say:
//   recognised                              read in the page it is in
//   default                                 read as Windows-1251, nothing to say
//   garbled: koi8-r read as windows-1251    the code-page bar offers that repair
//   not koi8-r: 2 characters at 3:14 ...    the page named cannot hold the file
// A file that cannot be read gets a line on `err` instead.
//
//   quillery --convert-to KEY [--repair] [--encoding KEY] (--output DIR | --in-place) FILE...
//
// Each file is read as the editor would read it (in the page the open
// recognises, or in the one asked for), repaired when asked and the repair
// search names a chain, and written in the target page through the same
// code as the window's save: into DIR under its own name, or over itself by
// the safe save (atomic; owner, mode, links and access lists kept). A file
// the target page cannot hold is refused and left as it was, with the count
// and the place of the first character it lacks. A file already in the
// target page with nothing to repair is left alone (with --output it is
// copied as it is). The output folder is made when missing.

#include "codepage/FileCodePage.h"

#include <QStringList>

#include <functional>
#include <string>

// Where the commands write: each call is one whole line with its "\n".
using LineSink = std::function<void(const std::string &line)>;

// Runs --detect over the files in order; the exit status: 0 when every file
// was read, 1 when one or more could not be.
int DetectFiles(const QStringList &files, const LineSink &out, const LineSink &err);

struct TConvertRequest {
    QStringList files;
    const TFileCodePage *target = nullptr;
    const TFileCodePage *encoding = nullptr; // null: the page the open recognises
    bool repair = false;
    QString outputDir; // empty: over each file
};

// Told before each file is done: how many are done, of how many.
using ConvertProgress = std::function<void(int done, int total)>;

// Runs --convert-to; one line a file on `out` for what was done or left
// alone, on `err` for what was refused or failed. The exit status: 0 only
// when every file was done or left alone, else 1.
int ConvertFiles(const TConvertRequest &request, const LineSink &out, const LineSink &err,
                 const ConvertProgress &progress = {});

// A progress line on standard error, only when it is a terminal and the work
// has taken over a second; the line is ended when the last file is done.
ConvertProgress TerminalProgress();

// The key the command line names a page by: the page's own key, or for the
// pages no file is kept in (the Western ones) its name in small letters.
// utf-8 for both UTF-8 pages.
std::string PageKeyOf(const TFileCodePage &page);
