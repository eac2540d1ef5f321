#pragma once
// The window flags of a dialog that keeps its size: a title bar with the
// close button alone. Without them a window manager that shows what the
// hints allow adds minimise and maximise buttons, which cut a short title
// ("Cha... Case") and maximise a dialog whose controls have fixed places.

#include <Qt>

constexpr Qt::WindowFlags FixedDialogFlags() {
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
}
