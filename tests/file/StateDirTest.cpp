/*
 * Checks where the state folder lies, how it is made and when it is refused. The first test looks
 * only at the path under changed environment variables; the others make subfolders in a temporary
 * root and inspect the disk. EnvOverride links them: it points XDG_STATE_HOME at the wanted place
 * and puts the old value back when its scope ends. The last test tampers with a folder between two
 * equal calls and judges the second result.
 */
#include "file/StateDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The flag keeps an unset variable apart from an empty one, since qgetenv gives an empty array for
// both. The old value is read in the initialisers, before the body writes the new one.
struct EnvOverride {
    QByteArray name, old;
    bool had;
    EnvOverride(const char *n, const QByteArray &value) : name(n), old(qgetenv(n)), had(qEnvironmentVariableIsSet(n)) {
        qputenv(n, value);
    }
    ~EnvOverride() { had ? qputenv(name, old) : qunsetenv(name); }
};

TEST(StateDir, FollowsXdgStateHomeAndIgnoresARelativeOne) {
    {
        EnvOverride xdg("XDG_STATE_HOME", "/somewhere/state/");
        EXPECT_EQ(StateDir(), QStringLiteral("/somewhere/state/quillery"));
    }
    EnvOverride home("HOME", "/home/someone");
    // An empty and a relative value must both fall back to HOME, which is overridden too so that
    // the result does not depend on who runs the test.
    for (const QByteArray value : {QByteArray(), QByteArray("relative/state")}) {
        EnvOverride xdg("XDG_STATE_HOME", value);
        EXPECT_EQ(StateDir(), QStringLiteral("/home/someone/.local/state/quillery")) << value.constData();
    }
}

TEST(StateDir, SubfoldersAreCreatedPrivate) {
    QTemporaryDir root;
    EnvOverride xdg("XDG_STATE_HOME", root.path().toUtf8() + "/state");
    const QString made = EnsureStateSubdir(QStringLiteral("recovery"));
    ASSERT_EQ(made, root.path() + QStringLiteral("/state/quillery/recovery"));
    for (const QString &folder : {root.path() + QStringLiteral("/state"), root.path() + QStringLiteral("/state/quillery"), made}) {
        const QFileInfo info(folder);
        EXPECT_TRUE(info.isDir()) << folder.toStdString();
        EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                        QFile::WriteOther | QFile::ExeOther),
                  QFile::Permissions()) << folder.toStdString();
    }
    // Asking again finds it.
    EXPECT_EQ(EnsureStateSubdir(QStringLiteral("recovery")), made);
}

// The state folder and its subfolders are used only when they are the
// user's own real folders (what is in one open to others is for its reader
// to judge).
TEST(StateDir, OnlyRealFoldersOfOursAreUsed) {
    const bool root = ::geteuid() == 0;
    const passwd *nobody = ::getpwnam("nobody");
    struct Case {
        const char *what;
        bool needsRoot;
        std::function<void(const QString &state, const QString &sub)> plant;
        bool used;
    } cases[] = {
        {"ours, open to all", false, [](const QString &, const QString &sub) { ::chmod(QFile::encodeName(sub).constData(), 0777); }, true},
        {"state folder open to the group", false, [](const QString &state, const QString &) { ::chmod(QFile::encodeName(state).constData(), 0770); }, true},
        {"state folder a link to another folder", false,
         [](const QString &state, const QString &) {
             // The folder behind the link still belongs to the user and holds its old contents, so
             // the link alone must cause the refusal.
             QDir().rename(state, state + QStringLiteral(".theirs"));
             QFile::link(state + QStringLiteral(".theirs"), state);
         },
         false},
        {"subfolder a link", false,
         [](const QString &, const QString &sub) {
             QDir().rename(sub, sub + QStringLiteral(".theirs"));
             QFile::link(sub + QStringLiteral(".theirs"), sub);
         },
         false},
        {"subfolder someone else's", true,
         [nobody](const QString &, const QString &sub) { (void)!::chown(QFile::encodeName(sub).constData(), nobody->pw_uid, nobody->pw_gid); },
         false},
        {"state folder someone else's", true,
         [nobody](const QString &state, const QString &) { (void)!::chown(QFile::encodeName(state).constData(), nobody->pw_uid, nobody->pw_gid); },
         false},
    };
    for (const Case &c : cases) {
        // Giving a folder away needs root, and without a "nobody" account the lambdas that read
        // its ids must not run.
        if (c.needsRoot && (!root || !nobody))
            continue;
        // Each case gets a new root, so no tampering carries over. The variable is restored before
        // the root is deleted, because xdg is destroyed first.
        QTemporaryDir top;
        EnvOverride xdg("XDG_STATE_HOME", top.path().toUtf8());
        const QString sub = EnsureStateSubdir(QStringLiteral("recovery"));
        ASSERT_FALSE(sub.isEmpty()) << c.what;
        c.plant(StateDir(), sub);
        const QString again = EnsureStateSubdir(QStringLiteral("recovery"));
        EXPECT_EQ(again.isEmpty(), !c.used) << c.what;
    }
}

} // namespace
