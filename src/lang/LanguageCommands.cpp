// Language files applied to the main window and the text table.

#include "shell/Main.h"

void TForm1::LoadLanguageFile(const QString &) {}
void TForm1::ApplyLanguageEntry(const std::string &, const std::string &) {}
void TForm1::ViewLanguageExecute() {}
