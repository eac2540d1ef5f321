#pragma once
// Points the user's state folder ($XDG_STATE_HOME) and cache folder
// ($XDG_CACHE_HOME) to two fresh folders of the test's own while the object
// lives, so that backups and journals never reach the real ones.

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

class StateFolders {
public:
    StateFolders() {
        for (const char *name : {"XDG_STATE_HOME", "XDG_CACHE_HOME"})
            saved_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        qputenv("XDG_STATE_HOME", QFile::encodeName(state()));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache()));
    }
    ~StateFolders() {
        for (const auto &[name, value, wasSet] : saved_)
            wasSet ? qputenv(name, value) : qunsetenv(name);
    }
    StateFolders(const StateFolders &) = delete;
    StateFolders &operator=(const StateFolders &) = delete;

    QString state() const { return top_.path() + QStringLiteral("/state"); }
    QString cache() const { return top_.path() + QStringLiteral("/cache"); }

private:
    struct SavedVariable {
        const char *name;
        QByteArray value;
        bool wasSet;
    };
    QTemporaryDir top_;
    std::vector<SavedVariable> saved_;
};
