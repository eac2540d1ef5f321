// Starts as the editor does, then prints what the allocator was told.
#include "platform/ProcessTuning.h"

#include <cstdio>
#include <cstdlib>

int main(int, char **argv) {
    TuneProcessForLargeDocuments(argv);
    const char *tunables = std::getenv("GLIBC_TUNABLES");
    std::printf("%s|%s\n", tunables ? tunables : "", argv[1] ? argv[1] : "");
    return 0;
}
