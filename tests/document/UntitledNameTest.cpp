/*
 * Checks how a name is picked for a new document: Text.txt when no such file exists, otherwise the
 * first free one of Text01.txt, Text02.txt and so on. Each test fills its own temporary directory
 * with empty files or subdirectories, then asks for a name.
 */
#include "document/UntitledName.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class UntitledNames : public ::testing::Test {
protected:
    // UntitledName is given the directory with its closing slash.
    QString dirPath() const { return dir.path() + QLatin1Char('/'); }
    void touch(const QString &name) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    void mkdir(const QString &name) { ASSERT_TRUE(QDir(dir.path()).mkdir(name)); }
    // Pads to two digits at least: 1 gives Text01.txt, 10 gives Text10.txt.
    static QString numbered(int n) {
        return QStringLiteral("Text%1.txt").arg(n, 2, 10, QLatin1Char('0'));
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(UntitledNames, EmptyDirectoryGivesTextTxt) {
    EXPECT_EQ(UntitledName(dirPath()), QStringLiteral("Text.txt"));
    // Nothing is created, so asking again gives the same name.
    EXPECT_EQ(UntitledName(dirPath()), QStringLiteral("Text.txt"));
}

TEST_F(UntitledNames, NextFreeNumberAfterTextTxt) {
    touch("Text.txt");
    EXPECT_EQ(UntitledName(dirPath()), QStringLiteral("Text01.txt"));
    for (int n = 1; n <= 9; ++n)
        touch(numbered(n));
    EXPECT_EQ(UntitledName(dirPath()), QStringLiteral("Text10.txt"));
    for (int n = 10; n <= 99; ++n)
        touch(numbered(n));
    // Two digits are a minimum width, so the number simply grows after 99.
    EXPECT_EQ(UntitledName(dirPath()), QStringLiteral("Text100.txt"));
    touch("Text100.txt");
    EXPECT_EQ(UntitledName(dirPath()), QStringLiteral("Text101.txt"));
}

TEST_F(UntitledNames, SearchStopsAtTheFirstGap) {
    touch("Text.txt");
    touch("Text01.txt");
    touch("Text03.txt");
    EXPECT_EQ(UntitledName(dirPath()), QStringLiteral("Text02.txt"));
}

TEST_F(UntitledNames, OnlyTextTxtStartsTheSearch) {
    touch("Text01.txt");
    EXPECT_EQ(UntitledName(dirPath()), QStringLiteral("Text.txt"));
}

TEST_F(UntitledNames, DirectoriesDoNotCount) {
    mkdir("Text.txt");
    EXPECT_EQ(UntitledName(dirPath()), QStringLiteral("Text.txt"));
    touch("Text1.txt"); // not a name the search tries
    // The directory has to go first, or the file of the same name could not be created.
    QDir(dir.path()).rmdir("Text.txt");
    touch("Text.txt");
    mkdir("Text01.txt");
    EXPECT_EQ(UntitledName(dirPath()), QStringLiteral("Text01.txt"));
}
