#pragma once
// The statistical guess of the code-page library (libenca, language
// "russian"), behind our own names. Nothing else in the program includes the
// library's header.

#include "codepage/CodePage.h"

#include <string_view>

// The library's answer for bytes: one of our code pages, Ascii for 7-bit
// bytes, Unknown when it cannot tell or names a code page we do not handle.
// It knows every one-byte page of the detector but IBM855.
CodePage EncaGuess(std::string_view bytes);
