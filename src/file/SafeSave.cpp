#include "file/SafeSave.h"

#include "file/ContentHash.h"
#include "file/FileAttributes.h"
#include "file/SaveBackups.h"
#include "file/SaveIo.h"
#include "file/SaveLeftovers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

using Chunks = std::initializer_list<std::string_view>;

std::function<void(std::int64_t)> &inPlaceHook() {
    static std::function<void(std::int64_t)> hook;
    return hook;
}

// What the symbolic link at `link` points to, as written in it; empty when
// it cannot be read.
QByteArray linkText(const QByteArray &link) {
    QByteArray text(256, '\0');
    for (;;) {
        const ssize_t n = ::readlink(link.constData(), text.data(), std::size_t(text.size()));
        if (n < 0)
            return {};
        if (n < text.size())
            return text.left(n);
        text.resize(text.size() * 2);
    }
}

// The file a save of `given` writes: the file a symbolic link names at the
// end of its chain, or, when that file does not exist yet, the one the link
// names (a relative target counting from the link's folder). Looked up by
// the name's own bytes, so that a link whose name is no UTF-8 is followed too.
FilePath linkedFile(const FilePath &given) {
    struct stat st {};
    if (::lstat(given.native().constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return given;
    if (char *real = ::realpath(given.native().constData(), nullptr)) {
        const QByteArray bytes(real);
        std::free(real);
        return FilePath::FromNative(bytes);
    }
    QByteArray target = linkText(given.native());
    if (target.isEmpty())
        return given;
    if (!target.startsWith('/'))
        target.prepend(given.native().left(given.native().lastIndexOf('/') + 1));
    return FilePath::FromNative(target);
}

// The file a save writes, with its folder and its name in that folder cut
// from its bytes.
struct Target {
    FilePath file;
    QByteArray folder;
    QByteArray base;

    explicit Target(const FilePath &given) : file(linkedFile(given)) {
        const qsizetype slash = native().lastIndexOf('/');
        folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : native().left(slash);
        base = native().mid(slash + 1);
    }
    const QByteArray &native() const { return file.native(); }
};

std::int64_t sizeOf(Chunks chunks) {
    std::int64_t size = 0;
    for (std::string_view chunk : chunks)
        size += std::int64_t(chunk.size());
    return size;
}

// Writes the chunks one after the other from the start of the file, in
// blocks; `written` follows the bytes that reached the file, and `after`
// hears of each block.
void writeChunks(int fd, Chunks chunks, std::int64_t &written, const std::function<void()> &after) {
    for (std::string_view chunk : chunks) {
        while (!chunk.empty()) {
            const std::size_t n = std::min(chunk.size(), SaveBlockSize);
            if (const int error = WriteAt(fd, chunk.data(), n, off_t(written)))
                FailWith(error);
            written += std::int64_t(n);
            chunk.remove_prefix(n);
            after();
        }
    }
}

// Whether the file can be rewritten: a regular file we may write.
void checkWritable(const Target &target, const struct stat &st) {
    if (S_ISDIR(st.st_mode))
        FailWith(EISDIR);
    if (!S_ISREG(st.st_mode)) // a device or a pipe is not replaced by a file
        FailWith(EINVAL);
    if (::access(target.native().constData(), W_OK) != 0)
        FailWith(errno);
}

// Whether a new file renamed over the old one would not be the same file to
// everyone: another name for the old one would keep the old text, or the
// sticky folder would not let us replace another's file.
bool mustStayInPlace(const struct stat &old, int folder) {
    if (old.st_nlink > 1)
        return true;
    struct stat dir {};
    return ::geteuid() != 0 && ::fstat(folder, &dir) == 0 && (dir.st_mode & S_ISVTX) && old.st_uid != ::geteuid() &&
           dir.st_uid != ::geteuid();
}

// Gives the new file the old one's owner and group; false when the process
// may not (a user saving another's file, or a group they are not in).
bool takeOwner(int fd, const struct stat &old) {
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return false;
    if (now.st_uid != old.st_uid || now.st_gid != old.st_gid)
        if (::fchown(fd, old.st_uid, old.st_gid) != 0)
            (void)::fchown(fd, uid_t(-1), old.st_gid);
    return ::fstat(fd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid;
}

// Gives the new file the old one's extended attributes, access list and
// mode; false when any of them could not be given exactly.
bool takeAttributes(int fd, const QByteArray &oldPath, const struct stat &old) {
    if (!CopyExtendedAttributes(oldPath, fd) || ::fchmod(fd, old.st_mode & 07777) != 0)
        return false;
    struct stat now {};
    return ::fstat(fd, &now) == 0 && (now.st_mode & 07777) == (old.st_mode & 07777);
}

enum class Beside { Saved, NotHere };

// The new content in a temporary file beside the target, renamed over it
// once whole. NotHere, having changed nothing, when the file must be
// rewritten in place instead.
Beside saveBeside(const Target &target, const struct stat *old, Chunks chunks, const SaveProgress &progress) {
    FileHandle folder(::open(target.folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid())
        FailWith(errno);
    if (old && mustStayInPlace(*old, folder.get()))
        return Beside::NotHere;
    FileHandle file;
    QByteArray temp;
    // Private from the first instant when it replaces a file: others get
    // their access only with the content in place. A new file is made as
    // any other would be.
    if (const int error = CreateSaveTemp(folder.get(), target.base, old ? 0600 : 0666, file, temp)) {
        if ((error == EACCES || error == EPERM) && old)
            return Beside::NotHere;
        FailWith(error);
    }
    const auto discard = [&] { ::unlinkat(folder.get(), temp.constData(), 0); };
    try {
        if (old && !takeOwner(file.get(), *old)) {
            discard();
            return Beside::NotHere;
        }
        const std::int64_t total = sizeOf(chunks);
        std::int64_t written = 0;
        writeChunks(file.get(), chunks, written, [&] {
            if (progress)
                progress(written, total);
        });
        if (const int error = SyncFile(file.get()))
            FailWith(error);
        if (old && !takeAttributes(file.get(), target.native(), *old)) {
            discard();
            return Beside::NotHere;
        }
        // The lock goes with the file's last descriptor: keep one until the
        // file has its final name, so it is never taken for a leftover.
        const FileHandle lock(::dup(file.get()));
        if (const int error = file.close())
            FailWith(error);
        if (::renameat(folder.get(), temp.constData(), folder.get(), target.base.constData()) != 0) {
            const int error = errno;
            if ((error == EPERM || error == EACCES) && old) {
                discard();
                return Beside::NotHere;
            }
            FailWith(error);
        }
    } catch (...) {
        discard();
        throw;
    }
    // A power cut after this must not bring the old file back.
    if (const int error = SyncFile(folder.get()))
        FailWith(error);
    return Beside::Saved;
}

// Puts the backup's bytes back into the file. Returns whether the file is
// whole again.
bool putBack(int fd, const HeldBackup &backup) noexcept {
    return CopyBytes(backup.file.get(), backup.dataOffset, fd, 0, backup.oldSize) == 0 &&
           ::ftruncate(fd, backup.oldSize) == 0 && SyncFile(fd) == 0;
}

// The new content written over the old bytes, with a backup of them kept
// until the new content is whole.
void saveInPlace(const Target &target, Chunks chunks, const SaveProgress &progress) {
    FileHandle file(::open(target.native().constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
    if (!file.valid())
        FailWith(errno);
    struct stat st {};
    if (::fstat(file.get(), &st) != 0)
        FailWith(errno);
    if (!S_ISREG(st.st_mode))
        FailWith(EINVAL);
    const off_t oldSize = st.st_size;
    const std::int64_t newSize = sizeOf(chunks);
    const std::int64_t total = std::int64_t(oldSize) + newSize;
    ContentHash hash; // recorded, so that a save killed after it finished is told from one cut short
    for (std::string_view chunk : chunks)
        hash.add(chunk);

    HeldBackup backup = WriteBackup(target.file, file.get(), oldSize, off_t(newSize), hash.value(), [&](off_t copied) {
        if (progress)
            progress(copied, total);
    });
    std::int64_t written = 0;
    try {
        if (newSize > oldSize)
            if (const int error = Reserve(file.get(), off_t(newSize)))
                FailWith(error);
        writeChunks(file.get(), chunks, written, [&] {
            if (inPlaceHook())
                inPlaceHook()(written);
            if (progress)
                progress(oldSize + written, total);
        });
        if (::ftruncate(file.get(), off_t(newSize)) != 0)
            FailWith(errno);
        if (const int error = SyncFile(file.get()))
            FailWith(error);
    } catch (...) {
        // When nothing was written, the file is as it was (and an earlier
        // copy stays for its question). When the old bytes cannot be put
        // back, the backup stays for the next open to offer.
        if (written == 0 ? !backup.earlier : putBack(file.get(), backup))
            DropBackup(backup);
        throw;
    }
    DropBackup(backup);
}

// Whether the file holds what the backup's save was writing, or still the
// bytes the backup holds: either way the save did no harm.
bool saveDidNoHarm(const Target &target, const FoundBackup &backup) {
    FileHandle file(::open(target.native().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!file.valid() || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    const BackupRecord &record = backup.record;
    std::vector<char> mine(SaveBlockSize), theirs(SaveBlockSize);
    const auto read = [](int fd, std::vector<char> &buffer, off_t offset, std::size_t n) {
        std::size_t got = 0;
        while (got < n) {
            const ssize_t r = ::pread(fd, buffer.data() + got, n - got, offset + off_t(got));
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                return false;
            got += std::size_t(r);
        }
        return true;
    };
    if (record.newSize >= 0 && st.st_size == record.newSize) {
        ContentHash hash;
        for (off_t at = 0; at < st.st_size; at += off_t(SaveBlockSize)) {
            const std::size_t n = std::size_t(std::min<off_t>(st.st_size - at, off_t(SaveBlockSize)));
            if (!read(file.get(), mine, at, n))
                return false;
            hash.add(std::string_view(mine.data(), n));
        }
        if (hash.value() == record.newHash)
            return true;
    }
    if (st.st_size != record.oldSize)
        return false;
    for (off_t at = 0; at < st.st_size; at += off_t(SaveBlockSize)) {
        const std::size_t n = std::size_t(std::min<off_t>(st.st_size - at, off_t(SaveBlockSize)));
        if (!read(file.get(), mine, at, n) || !read(backup.file.get(), theirs, record.dataOffset + at, n) ||
            !std::equal(mine.begin(), mine.begin() + std::ptrdiff_t(n), theirs.begin()))
            return false;
    }
    return true;
}

void removeLeftovers(const Target &target) {
    const FileHandle folder(::open(target.folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid())
        RemoveSaveLeftovers(folder.get(), target.base);
    RemoveBackupLeftovers(target.file);
}

} // namespace

void SafeSave(const FilePath &path, std::initializer_list<std::string_view> chunks, const SaveProgress &progress) {
    const Target target(path);
    struct stat st {};
    const bool exists = ::stat(target.native().constData(), &st) == 0;
    if (exists)
        checkWritable(target, st);
    if (saveBeside(target, exists ? &st : nullptr, chunks, progress) == Beside::NotHere)
        saveInPlace(target, chunks, progress);
}

std::optional<QString> PendingBackup(const FilePath &path) {
    const Target target(path);
    removeLeftovers(target);
    std::optional<FoundBackup> backup = FindBackup(target.file);
    if (!backup)
        return std::nullopt;
    if (saveDidNoHarm(target, *backup)) {
        ::unlinkat(backup->folder.get(), backup->name.constData(), 0);
        return std::nullopt;
    }
    return backup->path;
}

void RestoreBackup(const FilePath &path) {
    const Target target(path);
    const std::optional<FoundBackup> backup = FindBackup(target.file);
    if (!backup)
        FailWith(ENOENT);
    FileHandle file(::open(target.native().constData(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666));
    if (!file.valid())
        FailWith(errno);
    struct stat st {};
    if (::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode))
        FailWith(EINVAL);
    const off_t size = backup->record.oldSize;
    int error = Reserve(file.get(), size);
    if (!error)
        error = CopyBytes(backup->file.get(), backup->record.dataOffset, file.get(), 0, size);
    if (!error && ::ftruncate(file.get(), size) != 0)
        error = errno;
    if (!error)
        error = SyncFile(file.get());
    if (error)
        FailWith(error);
    ::unlinkat(backup->folder.get(), backup->name.constData(), 0);
}

void DiscardBackup(const FilePath &path) {
    const std::optional<FoundBackup> backup = FindBackup(Target(path).file);
    if (backup)
        ::unlinkat(backup->folder.get(), backup->name.constData(), 0);
}

void SafeSave(const QString &path, std::initializer_list<std::string_view> chunks, const SaveProgress &progress) {
    SafeSave(FilePath(path), chunks, progress);
}

std::optional<QString> PendingBackup(const QString &path) { return PendingBackup(FilePath(path)); }

void RestoreBackup(const QString &path) { RestoreBackup(FilePath(path)); }

void DiscardBackup(const QString &path) { DiscardBackup(FilePath(path)); }

void SetInPlaceWriteHook(std::function<void(std::int64_t written)> hook) { inPlaceHook() = std::move(hook); }
