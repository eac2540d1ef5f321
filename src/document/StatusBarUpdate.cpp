// The status bar's panels and the Save command's enabled state.

#include "shell/Main.h"

void TForm1::RichEditChange() {}
void TForm1::RichEditSelectionChange() {}
