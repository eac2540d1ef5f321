#pragma once
// A document's bytes as characters and back, for the rules that work on
// characters (the keyboard layout, transliteration): through the
// Windows-1251 table, or as UTF-8 where a byte that is part of no valid
// sequence becomes the lone surrogate U+DC00 + byte and goes back as that
// byte, so that nothing the rules leave alone changes.

#include "codepage/TextEncoding.h"

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

QString DecodeDocumentText(std::string_view bytes, TextEncoding encoding);
// A character a Windows-1251 document cannot hold becomes "?"; the rules
// that call this make none.
std::string EncodeDocumentText(QStringView text, TextEncoding encoding);
