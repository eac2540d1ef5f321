#pragma once
// Shortcut keys under a non-Latin keyboard layout. The shortcuts are Latin
// letters; with a Cyrillic layout active the same physical key reports a
// Cyrillic letter, so a shortcut is looked up by the Latin key that shares
// the physical key with it (the standard Russian, Ukrainian and Belarusian
// layouts over the US one).

#include <cstdint>

// The Latin key (a Qt::Key value) on the same physical key as qtKey, or qtKey
// itself when it is not a Cyrillic letter. nativeVirtualKey is the system's
// code for the key (on X11 its keysym), used when qtKey says nothing.
int LatinShortcutKey(int qtKey, std::uint32_t nativeVirtualKey);
