#pragma once
// A document's bytes as text and text as a document's bytes, in the
// document's encoding: for the clipboard, drops, input methods and
// assistive technology. Not for the screen, which lays out control bytes
// and bytes in no valid sequence as marks of their own.

#include "codepage/TextEncoding.h"

#include <QString>

#include <string>
#include <string_view>

// Windows-1251 bytes by their table; UTF-8 bytes as they decode, a byte in
// no valid sequence as U+FFFD.
QString DecodeText(TextEncoding encoding, std::string_view bytes);

// Text as bytes: UTF-8 holds every character; Windows-1251 puts "?" for a
// character it lacks (the caller that must not lose one asks HoldsText first).
std::string EncodeText(TextEncoding encoding, QStringView text);

// Whether the encoding has a place for every character of the text.
bool HoldsText(TextEncoding encoding, QStringView text);
