/*
 * Hands parent to QDialog, which then deletes the form with it.
 */
#include "print/ps.h"

TPSForm::TPSForm(QWidget *parent) : QDialog(parent) {}
