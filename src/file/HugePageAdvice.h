#pragma once
// Huge pages for the text model's large allocations, as a hook the model
// calls (text/HugePages.h): the model itself makes no system call. The
// editor control installs it. Measured with bench/ ("nohugepages" for the
// other way), on a machine where a first touch of ordinary memory is dear,
// a 50 MB open took 0.3-1.1 s with huge pages and 2.0-2.2 s without, a 1 GB
// one 12.6-18.7 s against 35-40 s for reading the file into ordinary memory.
// Where the kernel compacts memory on such a fault instead, the spread goes
// the other way (a 1 GB first open 1.3-2.8 s in huge pages, 0.6 s without),
// so the advice is given only while the kernel has the free 2 MB blocks for
// the allocation four times over: a 50 MB open keeps them, a 1 GB one on a
// busy machine goes without. Measure again before changing the default.

// Installs (on) or removes (off) the hook that advises huge pages.
void UseHugePages(bool on);
