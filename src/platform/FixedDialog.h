#pragma once
// A dialog that keeps its size: a title bar with the close button alone.
// Without it a window manager adds minimise and maximise buttons, which cut
// a short title ("Cha... Case") and offer to maximise a dialog whose
// controls have fixed places.

#include <Qt>

class QWidget;

constexpr Qt::WindowFlags FixedDialogFlags() {
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
}

// Makes dialog such a dialog, keeping its parent: the flags above (with
// extra, such as Qt::WindowStaysOnTopHint) and, under X11, a window type
// that asks for the close button alone.
//
// The flags are not enough under X11: some window managers (openbox among
// them) give every dialog window a minimise button, whatever its Motif
// hints say, and draw a disabled maximise button beside it. A toolbar
// window (one "torn off" the main window, in the window-manager standard's
// words) gets neither. The dialog type stays listed after it, for a window
// manager that knows no toolbars; the window stays transient for its owner
// and modal, so it keeps above the owner, stays out of a taskbar and takes
// the keyboard focus as a dialog does.
void MakeFixedDialog(QWidget &dialog, Qt::WindowFlags extra = {});
