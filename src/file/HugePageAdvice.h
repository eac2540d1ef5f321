#pragma once
// Huge pages for the text model's large allocations, as a hook the model
// calls (text/HugePages.h): the model itself makes no system call. The
// editor control installs it. Measured with bench/ ("nohugepages" for the
// other way), on a machine where a first touch of ordinary memory is dear,
// a 50 MB open took 0.3-1.1 s with huge pages and 2.0-2.2 s without, a 1 GB
// one 12.6-18.7 s against 35-40 s for reading the file into ordinary memory.
// Where the kernel compacts memory on such a fault instead, the spread goes
// the other way: measure again before changing the default.

// Installs (on) or removes (off) the hook that advises huge pages.
void UseHugePages(bool on);
