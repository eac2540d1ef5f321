/*
 * Checks how a path is split into folder and name, made absolute, and given an extension on
 * saving. The split and extension checks compare with fixed strings, while the expansion check
 * builds most of its expected values from the current directory, so it holds wherever the tests
 * are started. No check needs a file to exist.
 */
#include "file/FileNames.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(FileNames, ExtractNameAndPath) {
    struct Case {
        QString path, name, dir;
    };
    const Case cases[] = {
        {"/home/u/notes.txt", "notes.txt", "/home/u/"},
        {"notes.txt", "notes.txt", ""},
        {"/home/u/", "", "/home/u/"},
        {"/notes", "notes", "/"},
        {"rel/dir/a b.txt", "a b.txt", "rel/dir/"},
        {"", "", ""},
        {"/home/\u0438\u0432\u0430\u043D/\u0444.txt", "\u0444.txt", "/home/\u0438\u0432\u0430\u043D/"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ExtractFileName(c.path), c.name) << c.path.toStdString();
        EXPECT_EQ(ExtractFilePath(c.path), c.dir) << c.path.toStdString();
        // The folder part keeps its trailing slash, so the two parts join back into the input:
        // "rel/dir/" and "a b.txt" give "rel/dir/a b.txt".
        EXPECT_EQ(ExtractFilePath(c.path) + ExtractFileName(c.path), c.path);
    }
}

TEST(FileNames, ExpandResolvesAgainstTheCurrentDirectory) {
    const QString cwd = QDir::currentPath();
    // In the root folder the base must be empty, or "/" plus "/notes.txt" would make
    // "//notes.txt".
    const QString base = cwd == "/" ? QString() : cwd;
    EXPECT_EQ(ExpandFileName("notes.txt"), base + "/notes.txt");
    EXPECT_EQ(ExpandFileName("sub/../notes.txt"), base + "/notes.txt");
    EXPECT_EQ(ExpandFileName("./sub/"), base + "/sub/");
    EXPECT_EQ(ExpandFileName("/a/b/../c.txt"), "/a/c.txt");
    EXPECT_EQ(ExpandFileName("/a//b/c.txt"), "/a/b/c.txt");
    EXPECT_EQ(ExtractFileName(ExpandFileName("Text01.txt")), "Text01.txt");
}

TEST(FileNames, SaveAsExtensionRule) {
    struct Case {
        QString name;
        // For a name without an extension, 1 adds ".txt" and 2 adds ".lng"; 0, 3 and 4 add
        // nothing.
        int filterIndex;
        QString result;
    };
    const Case cases[] = {
        {"notes", 1, "notes.txt"},
        {"notes", 2, "notes.lng"},
        {"notes", 3, "notes"},
        {"notes.md", 1, "notes.md"},
        {"notes.md", 2, "notes.md"},
        {"notes.", 1, "notes."},
        {"notes.", 2, "notes."},
        {"/home/u/my.dir/notes", 1, "/home/u/my.dir/notes.txt"},
        {"/home/u/my.dir/notes", 2, "/home/u/my.dir/notes.lng"},
        {"/home/u/.profile", 1, "/home/u/.profile"},
        {"/home/u/a b", 1, "/home/u/a b.txt"},
        {"notes", 0, "notes"},
        {"notes", 4, "notes"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ApplySaveExtension(c.name, c.filterIndex), c.result)
            << c.name.toStdString() << " index " << c.filterIndex;
    EXPECT_TRUE(HasExtension("a.b"));
    EXPECT_TRUE(HasExtension("dir/a."));
    // A dot counts only after the last slash, so the one in the folder "d.ir" is no extension.
    EXPECT_FALSE(HasExtension("d.ir/a"));
    EXPECT_FALSE(HasExtension(""));
}
