// Loading the settings at start and writing them at close.

#include "shell/Main.h"

void TForm1::LoadSettings() {}

void TForm1::SaveSettings() {}
