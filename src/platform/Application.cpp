#include "platform/Application.h"

#include "platform/Dialogs.h"

int TApplication::MessageBox(const QString &text, const QString &caption, unsigned flags) {
    return dialogs_.MessageBox(MainForm, text, caption, flags);
}
