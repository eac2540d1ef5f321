// Change case and the code-page conversions of the selection or the text.

#include "shell/Main.h"

void TForm1::EditChangeCaseExecute() {}
void TForm1::EditConvertToWinExecute() {}
void TForm1::EditConvertToDosExecute() {}
void TForm1::EditConvertTo8Execute() {}
void TForm1::EditConvert8ToWinExecute() {}
