#pragma once
// Which text of a line the editor shows as a link: an address that starts
// with http://, https://, ftp:// or mailto: (any letter case) at the start of
// a word. Nothing else is a link, so a click can only ever hand one of these
// four kinds of address to the system.
//
// Works on one line of the document's bytes (Windows-1251 or UTF-8), or on a
// window cut out of a long line: the editor only looks at what is on the
// screen. In UTF-8 a link ends only between characters, at a blank of any
// kind, and begins after no letter of any script.

#include "codepage/TextEncoding.h"

#include <string_view>
#include <vector>

struct LinkSpan {
    int start = 0;  // index into the text given
    int length = 0;

    friend bool operator==(const LinkSpan &, const LinkSpan &) = default;
};

// The longest link that is found whole. The editor scans this far beyond the
// visible part of a line, so a link partly scrolled out of view is still
// found from its start.
inline constexpr int MaxLinkLength = 2048;

// The links in text, in order. An address runs up to a blank, a control
// character or one of " < > (and the no-break space); trailing punctuation
// that usually ends a sentence (. , ; : ! ? ') and a closing bracket without
// its opening one are not part of it. An address must have something after
// its scheme.
//
// startsLine: text begins at the start of its line. When false (a window cut
// out of a line), the first characters may be the tail of a word and are not
// taken as the start of an address.
std::vector<LinkSpan> findLinks(std::string_view text, bool startsLine = true,
                               TextEncoding encoding = TextEncoding::Windows1251);
