#include "file/StateDir.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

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

} // namespace
