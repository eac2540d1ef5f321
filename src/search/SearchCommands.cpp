// Find, replace and go to position.

#include "shell/Main.h"

void TForm1::SearchFindExecute() {}
void TForm1::SearchReplaceExecute() {}
void TForm1::SearchNextR() {}
void TForm1::SearchGoToPositionExecute() {}
void TForm1::StatusBarDblClick() {}
