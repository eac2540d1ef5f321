#pragma once
// Opening, saving or converting a large document allocates hundreds of
// megabytes at once. On Linux with glibc, asking the allocator to back large
// blocks with transparent huge pages cuts the page faults of that work by
// two orders of magnitude (a 50 MB document opens in two thirds of the time).
// glibc reads that setting only at process start, so the call restarts the
// program in place (same process, same arguments) with it set, once. Where
// the setting is unknown, or the restart fails, nothing changes.

void TuneProcessForLargeDocuments(char **argv);
