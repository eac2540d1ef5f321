#pragma once
// The editor's second settings file: an INI file beside the fixed settings
// record (Quillery.ini next to Quillery.qly) for what that record cannot
// hold: the recent files, and the switches added since. QSettings writes it,
// and merges at every write what another window wrote meanwhile, so two
// windows that close in any order both leave what they wrote.
//
// Nothing read from it is trusted: a value of the wrong kind or out of range
// reads as absent, and a file far too large to be ours (ReadLimit), or no
// regular file at all, is never read. Reads and writes never show anything.

#include "file/FilePath.h"

#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

class TIniStore {
public:
    // Larger than ten remembered files and a few switches ever make it.
    static constexpr qint64 MaxFileSize = qint64(1) << 20;
    // A larger file (left by another program, or many entries of an older
    // run) is still read up to this, so that what it holds is not lost: the
    // recent files keep their newest and the next write leaves only those.
    // Past it the file is no file of ours: not read, and started afresh.
    static constexpr qint64 ReadLimit = qint64(32) << 20;
    static constexpr int MaxStringLength = 4096;

    explicit TIniStore(const QString &path);
    ~TIniStore();
    TIniStore(const TIniStore &) = delete;
    TIniStore &operator=(const TIniStore &) = delete;

    QString Path() const { return path_; }

    // Keys are "Group/Name". Each getter gives the fallback when the value
    // is absent or not of its kind.
    bool Bool(const QString &key, bool fallback) const;
    qint64 Int(const QString &key, qint64 fallback, qint64 min, qint64 max) const;
    QString String(const QString &key, const QString &fallback = {}) const;

    // Each setter writes at once (merged with what others wrote), or at the
    // end of the batch it is made in.
    void SetBool(const QString &key, bool value);
    void SetInt(const QString &key, qint64 value);
    void SetString(const QString &key, const QString &value);
    // Removes a key or a whole group.
    void Remove(const QString &key);

    // Changes made while a batch lives reach the file together when it ends.
    class Batch {
    public:
        explicit Batch(TIniStore &store) : store_(store) { ++store_.batches_; }
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        TIniStore &store_;
    };

    // Reads made while a look lives take the file as it was when the look
    // began (or as this store last wrote it), for a run of reads that belong
    // together: the file is looked at once, not before each of them.
    class Look {
    public:
        explicit Look(const TIniStore &store) : store_(store) {
            if (store_.looks_++ == 0)
                store_.looked_ = store_.state();
        }
        ~Look() { --store_.looks_; }
        Look(const Look &) = delete;
        Look &operator=(const Look &) = delete;

    private:
        const TIniStore &store_;
    };

    // The groups directly under group, as the file holds them now.
    QStringList Groups(const QString &group) const;
    // Takes in what another window wrote since.
    void Reload() const;

private:
    enum class FileState { Absent, Fit, TooLarge, NotAFile, Damaged };
    struct Stamp;
    // What the file is now, its bytes read only when it changed since the
    // last look of any store of it.
    FileState state() const;
    QSettings *readable() const;
    QSettings *writable();
    void written();
    bool writtenLooksDamaged() const;
    void sync();
    void rewriteIfDamaged();

    QString path_;
    FilePath file_; // the same, its bytes made once
    mutable std::unique_ptr<QSettings> settings_;
    int batches_ = 0;
    mutable int looks_ = 0;
    mutable FileState looked_ = FileState::Absent;
};

// The INI file beside the settings file of the copy in exeDir (which ends
// in '/').
QString IniFilePath(const QString &exeDir);
