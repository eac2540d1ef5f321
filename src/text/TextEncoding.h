#pragma once
// The two encodings a document's text can be in, fixed for the document:
// one byte a character through the Windows-1251 table (every byte value is
// a character, so any file round-trips), or UTF-8, the file's own bytes,
// where a character takes one to four bytes and a byte that is part of no
// valid sequence is kept as it is.

enum class TextEncoding { Windows1251, Utf8 };
