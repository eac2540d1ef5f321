// Print, page setup and link detection.

#include "shell/Main.h"

void TForm1::SetUrlDetection(bool) {}
void TForm1::FilePrintExecute() {}
void TForm1::FilePageSetupExecute() {}
