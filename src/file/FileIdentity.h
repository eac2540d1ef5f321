#pragma once
// What tells one state of a file from another without reading it: whether it
// exists, its size, its modification time to the nanosecond, its change time
// (which no program can put back, so a file written anew and given its old
// modification time still differs), the file system's number for it (a file
// replaced by a rename gets a new one), and whether its name is a symbolic
// link.

#include "file/FilePath.h"

#include <cstdint>

struct FileIdentity {
    bool exists = false;
    int64_t size = 0;
    int64_t mtimeNs = 0;
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t ctimeNs = 0;
    bool link = false;

    // The same file, whatever became of its content.
    bool sameFile(const FileIdentity &other) const {
        return exists == other.exists && device == other.device && inode == other.inode;
    }
    bool operator==(const FileIdentity &) const = default;
};

// The identity of the file a path names now (symbolic links followed).
FileIdentity IdentityOf(const FilePath &path);
// Whether the path names a regular file now (symbolic links followed), by
// the name's own bytes.
bool IsRegularFile(const FilePath &path);
// Whether the path itself is a symbolic link (even one that names nothing).
bool IsSymbolicLink(const FilePath &path);
