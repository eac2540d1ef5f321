/*
 * Adds nothing to TRichEdit's construction; the print range starts empty.
 */
#include "print/RichEditEx.h"

TRichEditEx::TRichEditEx(QWidget *parent) : TRichEdit(parent) {}
