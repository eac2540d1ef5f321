// The windows of the tests load their dictionaries at their first use, so
// that the first paint of a window has its underlines as a test expects; the
// test of the load on a worker switches it on for itself.
#include "spell/Dictionaries.h"

namespace {
const bool atFirstUse = (SetDictionariesPreload(false), true);
} // namespace
