#pragma once
// The system's iconv as an independent oracle for code-page tables.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <unistd.h>

namespace testsupport {

// Runs iconv over the given bytes and returns what it printed. ok, when given,
// tells whether iconv converted everything (it stops at the first character
// the target code page lacks, and then says so only through its exit status).
inline std::string runIconv(const std::string &from, const std::string &to, const std::string &bytes,
                            bool *ok = nullptr) {
    char inPath[] = "/tmp/quillery-iconv-XXXXXX";
    const int fd = mkstemp(inPath);
    EXPECT_GE(fd, 0);
    FILE *f = fdopen(fd, "wb");
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
    const std::string cmd = "iconv -f " + from + " -t " + to + " " + inPath + " 2>/dev/null";
    FILE *p = popen(cmd.c_str(), "r");
    EXPECT_NE(p, nullptr) << cmd;
    std::string out;
    if (p) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        const int status = pclose(p);
        if (ok)
            *ok = status == 0;
    } else if (ok) {
        *ok = false;
    }
    std::remove(inPath);
    return out;
}

// Converts each of the given bytes on its own, in one iconv run: the entry
// for a byte is its image (usually one byte), or empty when the target code
// page lacks the character. Each byte goes on a line of its own, so none may
// be a line feed.
inline std::vector<std::string> iconvEachByte(const std::string &from, const std::string &to,
                                              const std::vector<int> &bytes) {
    std::string lines;
    for (int b : bytes) {
        EXPECT_NE(b, '\n');
        lines += static_cast<char>(b);
        lines += '\n';
    }
    // -c drops what the target lacks and goes on, leaving that line empty.
    const std::string out = runIconv(from, to + " -c", lines);
    std::vector<std::string> images;
    std::size_t start = 0;
    for (std::size_t nl; (nl = out.find('\n', start)) != std::string::npos; start = nl + 1)
        images.push_back(out.substr(start, nl - start));
    EXPECT_EQ(images.size(), bytes.size()) << "iconv " << from << " -> " << to;
    images.resize(bytes.size());
    return images;
}

} // namespace testsupport
