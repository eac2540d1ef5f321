#pragma once
// The name the running X11 window manager gives itself ("Openbox", "KWin",
// "Metacity", "Xfwm4"...), as it publishes it for other programs: on the
// window named by the root window's _NET_SUPPORTING_WM_CHECK. Empty without
// X11, without a window manager, or with one that publishes no name.

#include <QString>

QString WindowManagerName();
