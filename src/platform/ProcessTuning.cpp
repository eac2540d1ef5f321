#include "platform/ProcessTuning.h"

#include <cstdlib> // defines __GLIBC__ where glibc is the C library

#if defined(__linux__) && defined(__GLIBC__)

#include <string>
#include <unistd.h>

void TuneProcessForLargeDocuments(char **argv) {
    const char *current = std::getenv("GLIBC_TUNABLES");
    const std::string before = current ? current : "";
    // Already set, by an earlier start or by the user: leave it as it is.
    if (before.find("glibc.malloc.hugetlb") != std::string::npos)
        return;
    const std::string tunables = (before.empty() ? std::string() : before + ':') + "glibc.malloc.hugetlb=1";
    setenv("GLIBC_TUNABLES", tunables.c_str(), 1);
    execv("/proc/self/exe", argv);
    // Still here: the restart failed; carry on untuned.
    if (current)
        setenv("GLIBC_TUNABLES", before.c_str(), 1);
    else
        unsetenv("GLIBC_TUNABLES");
}

#else

void TuneProcessForLargeDocuments(char **) {}

#endif
