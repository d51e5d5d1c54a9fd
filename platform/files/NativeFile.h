#pragma once

#include "platform/PlatformStatus.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Plain POSIX file operations. Each reports the errno of a failure in its status.
namespace platform::files {

using FileDescriptor = int;
constexpr FileDescriptor noFile = -1;

enum class FileAccess
{
    None, // the file can be asked for its size, not read or written
    Read,
    Write,
    ReadWrite,
};

// What other openers of the same file may do while this one holds it. Held as an advisory
// flock lock: openers that restrict others take one, so they exclude each other as the modes
// say; an opener that lets others do anything takes none.
enum class FileSharing
{
    ReadWrite, // others may read and write
    ReadOnly,  // others may only read
    WriteOnly, // others may only write
    None,      // nobody else
};

// A conflicting lock held by another opener: the sharing violation.
constexpr int sharingViolation = EWOULDBLOCK;

// Opens an existing file (never a folder: that fails with EISDIR). A conflicting lock held by
// another opener fails with sharingViolation.
Status OpenFile(const std::string& path, FileAccess access, FileSharing sharing,
                FileDescriptor& file);
void CloseFile(FileDescriptor file);

// Positioned transfers that keep going until count bytes have moved or the file ends; moved
// gets the bytes transferred.
Status ReadAt(FileDescriptor file, uint64_t offset, void* buffer, size_t count, size_t& moved);
Status WriteAt(FileDescriptor file, uint64_t offset, const void* data, size_t count);

Status FileSize(FileDescriptor file, uint64_t& size);
// Waits until what was written has reached the disk.
Status SyncFile(FileDescriptor file);
// Lets only the file's owner read and write it.
Status RestrictToOwner(FileDescriptor file);
Status SetFileSize(FileDescriptor file, uint64_t size);

// Creates an empty file, failing with EEXIST when anything is already at the path.
Status CreateFileExclusive(const std::string& path);
// Moves from to to; fails with EEXIST instead of replacing what is already there.
Status RenameNoReplace(const std::string& from, const std::string& to);
// Moves from to to, replacing a file already there.
Status RenameReplacing(const std::string& from, const std::string& to);
// Removes the file (or the link itself); a path that names nothing is not an error.
Status DeleteFile(const std::string& path);

} // namespace platform::files
