#pragma once
// The program's dialogs place their controls at designed positions and
// sizes. Those are the smallest they take: with a language file's longer
// captions, a larger system font or another style a control may need more
// room, and FitToText gives it. A control grows to what its text needs; the
// controls beside it on its right (or, for a right-aligned label, the room on
// its left) and below it move out of the way keeping their designed gaps, a
// separator line stretches with the form, and the form grows to hold them
// all and its title. The designed layout is remembered at the first call, so
// each later call (another language, another font) starts from it again.

class QWidget;

void FitToText(QWidget &form);
