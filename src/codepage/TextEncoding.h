#pragma once
// The two encodings a document's text can be in (TextEncoding::Windows1251,
// TextEncoding::Utf8), for the code-page functions that take one. The enum
// itself lives with the text model, which keeps each document's encoding.

#include "text/TextEncoding.h"
