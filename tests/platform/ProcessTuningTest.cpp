#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

// Runs the probe with the given GLIBC_TUNABLES (null: unset); returns what
// it printed: the setting it ended with and its first argument.
std::string runProbe(const char *tunables) {
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("GLIBC_TUNABLES"));
    if (tunables)
        env.insert(QStringLiteral("GLIBC_TUNABLES"), QString::fromLatin1(tunables));
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(QUILLERY_TUNING_PROBE), {QStringLiteral("my doc.txt")});
    EXPECT_TRUE(probe.waitForFinished(10000));
    return probe.readAllStandardOutput().trimmed().toStdString();
}

TEST(ProcessTuning, StartsWithHugePagesForLargeBlocksAndKeepsArguments) {
#if defined(__linux__) && defined(__GLIBC__)
    EXPECT_EQ(runProbe(nullptr), "glibc.malloc.hugetlb=1|my doc.txt");
    EXPECT_EQ(runProbe("glibc.malloc.check=0"), "glibc.malloc.check=0:glibc.malloc.hugetlb=1|my doc.txt");
    // A choice of the user's stands.
    EXPECT_EQ(runProbe("glibc.malloc.hugetlb=0"), "glibc.malloc.hugetlb=0|my doc.txt");
#else
    EXPECT_EQ(runProbe(nullptr), "|my doc.txt");
#endif
}

} // namespace
