/*
 * Builds an About dialog with only its window title set.
 */
#include "about/About.h"

TAboutForm::TAboutForm(QWidget *parent) : QDialog(parent) { setWindowTitle(QStringLiteral("Quillery")); }
