#pragma once
// The four case changes of the Change Case command, on Windows-1251 bytes.
// Every transform maps byte for byte, so the result has the selection's length
// and the command can select the same range again.

#include "codepage/CodePages.h"

#include <string>
#include <string_view>

enum class CaseKind { Upper, Lower, Title, Toggle };

// No byte before the selection: it starts the document.
inline constexpr int NoPrevByte = -1;

// Transforms the selected bytes. prevByte is the byte just before the
// selection in the document (0..255), or NoPrevByte at the document's start;
// only Title Case looks at it.
std::string ChangeCase(CaseKind kind, std::string_view selected, int prevByte = NoPrevByte);

// The byte table of a case change that looks at each byte alone (Upper,
// Lower, Toggle), for changing a whole text in place of a copy; null for
// Title Case, which looks at the byte before.
const codepages::ByteTable *CaseTable(CaseKind kind);

// The byte of text just before position pos, as ChangeCase wants it: 0..255
// (never a negative char), or NoPrevByte when pos is at or before the start.
int ByteBefore(std::string_view text, int pos);
