#pragma once
// A folder whose files can be rewritten but where no file can be created, so
// every save there goes in place; and child processes to save there, to fail
// there and to be killed in the middle of a save there.
//
// The saves run in a child process. As root (who may write any folder) the
// child becomes the user "nobody", who owns the files but not the folder;
// otherwise the folder is made read-only for the time of the test. Backups go
// to a folder of the test's own (the user's state and cache folders point
// there while the object lives).
//
// A backup is trusted only by its owner: ask about one with pendingBackup(),
// or inside run(), not directly in the test's process.

#include "file/SafeSave.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <sys/mount.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>
#include <string>

class InPlaceFolder {
public:
    // What a child's save came to: finished, or the error's text.
    struct Outcome {
        bool saved = false;
        std::string error;
    };

    InPlaceFolder() {
        ::chmod(QFile::encodeName(top_.path()).constData(), 0755); // "nobody" must get through
        QDir(top_.path()).mkdir(QStringLiteral("docs"));
        QDir(top_.path()).mkdir(QStringLiteral("state"));
        ::chmod(QFile::encodeName(state()).constData(), 0777);
        for (const char *name : {"XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
            saved_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            qputenv(name, QFile::encodeName(state()));
        }
        if (const passwd *nobody = ::getpwnam("nobody")) {
            nobodyUid_ = nobody->pw_uid;
            nobodyGid_ = nobody->pw_gid;
        }
    }
    ~InPlaceFolder() {
        if (mounted_)
            ::umount2(QFile::encodeName(folder()).constData(), MNT_DETACH);
        ::chmod(QFile::encodeName(folder()).constData(), 0755);
        for (const auto &[name, value, wasSet] : saved_)
            wasSet ? qputenv(name, value) : qunsetenv(name);
    }
    InPlaceFolder(const InPlaceFolder &) = delete;
    InPlaceFolder &operator=(const InPlaceFolder &) = delete;

    QString folder() const { return top_.path() + QStringLiteral("/docs"); }
    QString path(const QString &name) const { return folder() + QLatin1Char('/') + name; }
    QString state() const { return top_.path() + QStringLiteral("/state"); }
    // The backups the saves left behind.
    QStringList backups() const {
        return QDir(state() + QStringLiteral("/quillery/backups")).entryList(QDir::Files | QDir::Hidden);
    }

    // A file of the folder, made before the folder is locked.
    void put(const QString &name, const std::string &bytes) {
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
            throw std::runtime_error("cannot write test file");
        file.close();
        if (::geteuid() == 0)
            (void)!::chown(QFile::encodeName(path(name)).constData(), nobodyUid_, nobodyGid_);
    }

    // Puts the folder on a file system of its own of that many kilobytes.
    // Only root may; false when that cannot be done here.
    bool onTinyDisk(int kilobytes) {
        if (::geteuid() != 0)
            return false;
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0755";
        mounted_ = ::mount("tmpfs", QFile::encodeName(folder()).constData(), "tmpfs", 0, options.constData()) == 0;
        return mounted_;
    }

    // Takes all the space left on the folder's file system.
    void fill() {
        QFile filler(path(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            throw std::runtime_error("cannot make the filler");
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
        for (char c = 'f'; filler.write(&c, 1) == 1;) {
        }
    }

    // From now on no file can be created in the folder (as root: by the child).
    void lock() {
        if (::geteuid() != 0)
            ::chmod(QFile::encodeName(folder()).constData(), 0555);
    }

    // Runs a save in a child process with the rights described above.
    Outcome run(const std::function<void()> &save) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0)
            return {false, "no pipe"};
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(pipeFds[0]);
            int code = dropRights() ? 0 : 3;
            std::string message;
            if (code == 0) {
                try {
                    save();
                } catch (const std::exception &e) {
                    message = e.what();
                    code = 1;
                }
            }
            (void)!::write(pipeFds[1], message.data(), message.size());
            ::_exit(code);
        }
        ::close(pipeFds[1]);
        std::string message;
        char buffer[256];
        for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
            message.append(buffer, std::size_t(n));
        ::close(pipeFds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << "child status " << status;
        return {WIFEXITED(status) && WEXITSTATUS(status) == 0, message};
    }

    // Starts a save of `bytes` over the file and kills its process with
    // SIGKILL once `stopAfter` bytes of them have reached the file. Returns
    // whether the save was caught in the middle.
    bool killSaveMidway(const QString &name, const std::string &bytes, std::int64_t stopAfter) {
        const QString target = path(name);
        return killMidway([&](const std::function<void()> &stop) {
            SetInPlaceWriteHook([&](std::int64_t written) {
                if (written >= stopAfter)
                    stop();
            });
            SafeSave(target, {bytes});
        });
    }

    // Runs `work` in a child process with the rights described above; when
    // it calls the function it is given, the child is killed there with
    // SIGKILL. `whileStopped` runs in this process before the kill, with the
    // child still alive. Returns whether the child was caught there.
    bool killMidway(const std::function<void(const std::function<void()> &stop)> &work,
                    const std::function<void()> &whileStopped = {}) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0)
            return false;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(pipeFds[0]);
            if (!dropRights())
                ::_exit(3);
            try {
                work([&] {
                    (void)!::write(pipeFds[1], "s", 1);
                    for (;;)
                        ::pause();
                });
            } catch (...) {
            }
            ::_exit(0);
        }
        ::close(pipeFds[1]);
        char stopped = 0;
        const bool caught = ::read(pipeFds[0], &stopped, 1) == 1 && stopped == 's';
        ::close(pipeFds[0]);
        if (caught && whileStopped)
            whileStopped();
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        return caught && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    // Whether the files' owner is offered a pending backup of the file (asked
    // in a child with the owner's rights: a backup is only trusted by its
    // owner).
    bool pendingBackup(const QString &name) {
        const Outcome outcome = run([&] {
            if (PendingBackup(path(name)))
                throw std::runtime_error("pending");
        });
        return !outcome.saved && outcome.error == "pending";
    }

    // Gives the backups and their folders to this process's user, as if its
    // own saves had left them: for a test whose window (in this process)
    // opens what a save by the child left.
    void adoptBackups() const {
        const QString quillery = state() + QStringLiteral("/quillery");
        QStringList paths = {quillery, quillery + QStringLiteral("/backups")};
        for (const QString &name : backups())
            paths << quillery + QStringLiteral("/backups/") + name;
        for (const QString &p : paths)
            (void)!::chown(QFile::encodeName(p).constData(), ::geteuid(), ::getegid());
    }

    // The one backup file the saves left, with its folder.
    QString backupPath() const {
        const QStringList found = backups();
        return found.size() == 1 ? state() + QStringLiteral("/quillery/backups/") + found.front() : QString();
    }

private:
    bool dropRights() const {
        if (::geteuid() != 0)
            return true;
        return ::setgroups(0, nullptr) == 0 && ::setgid(nobodyGid_) == 0 && ::setuid(nobodyUid_) == 0;
    }

    struct SavedVariable {
        const char *name;
        QByteArray value;
        bool wasSet;
    };
    QTemporaryDir top_;
    std::vector<SavedVariable> saved_;
    uid_t nobodyUid_ = 65534;
    gid_t nobodyGid_ = 65534;
    bool mounted_ = false;
};
