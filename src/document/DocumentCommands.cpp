// The document's life: New, Open, Save, Save As and the save question.

#include "shell/Main.h"

void TForm1::NewDocument() {}
bool TForm1::OpenDocument(const QString &) { return false; }
bool TForm1::CloseDocument() { return true; }
bool TForm1::SaveDocument(const QString &) { return false; }
bool TForm1::SaveDocumentAs() { return false; }
bool TForm1::SaveCurrent() { return false; }
void TForm1::UpdateTitle() {}
void TForm1::FileNewExecute() {}
void TForm1::FileOpenExecute() {}
void TForm1::FileSaveExecute() {}
void TForm1::FileSaveAsExecute() {}
void TForm1::OpenCommandLineDocument() {}
