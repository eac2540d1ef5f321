#pragma once
// A dialog that keeps its size: a title bar with the close button alone.
// Without it a window manager adds minimise and maximise buttons, which cut
// a short title ("Cha... Case") and offer to maximise a dialog whose
// controls have fixed places.

#include <QString>
#include <QStringView>
#include <Qt>

#include <functional>

class QWidget;

constexpr Qt::WindowFlags FixedDialogFlags() {
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
}

// Makes dialog such a dialog, keeping its parent: the flags above (with
// extra, such as Qt::WindowStaysOnTopHint) and, under an X11 window manager
// that needs it, another window type; see FixedDialogX11WindowType.
void MakeFixedDialog(QWidget &dialog, Qt::WindowFlags extra = {});

// The flags are not enough for every X11 window manager. Openbox gives
// every dialog a minimise button, whatever its Motif hints say; only a
// toolbar window (one "torn off" the main window) gets none. KWin gives a
// dialog a minimise button too, which cuts a short title; a utility window
// there has the close button alone, and a toolbar none at all. Most other
// window managers (Metacity, Xfwm4, Fluxbox, IceWM) follow the hints, and
// some of them draw a toolbar window with no title bar, no border or no
// close button: they keep the dialog type.
//
// This is the window type for a fixed dialog under the window manager so
// named (as WindowManagerName gives it), as the bit Qt's X11 plugin takes
// in the window property _q_xcb_wm_window_type, listed before the dialog
// type; 0 for none. The window stays transient for its owner and modal, so
// it stays above the owner and takes the keyboard focus as a dialog does.
int FixedDialogX11WindowType(QStringView windowManager);

// Where fixed dialogs learn the window manager's name as they are shown:
// WindowManagerName, unless a test names one here (an empty function
// restores it).
void SetFixedDialogWindowManagerSource(std::function<QString()> source);
