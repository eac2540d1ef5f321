#pragma once
// File names as the system spells them. A name is a string of bytes, mostly
// UTF-8; a byte that is no part of a UTF-8 character (a name written under a
// Latin-1 or KOI8-R system: "caf\xE9.txt") is kept in the QString as the lone
// low surrogate U+DC80 + (byte - 0x80), so that turning the string back into
// bytes gives the very name again. Qt's own conversion would put U+FFFD
// there, and the file could no longer be opened, or a save would create a
// second file beside it.

#include <QByteArray>
#include <QString>

#include <cstdint>

// The name as the program holds it, byte for byte recoverable.
QString NameFromNative(const QByteArray &bytes);
// The bytes of the name for the system's calls.
QByteArray NativeName(const QString &name);
// The name for the eye (a title, a menu): each byte that is no UTF-8 shows
// as the replacement character, not as a lone surrogate the screen cannot
// draw.
QString DisplayName(const QString &name);

// How many names were turned into their bytes (NativeName) and into their
// shown form (DisplayName) so far in this process: tests hold a save or an
// open to the conversions it needs.
struct NameConversions {
    std::int64_t native = 0;
    std::int64_t shown = 0;
    NameConversions operator-(const NameConversions &earlier) const {
        return {native - earlier.native, shown - earlier.shown};
    }
};
NameConversions NameConversionsSoFar();
