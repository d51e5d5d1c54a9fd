#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Plain POSIX file operations. Every failure raises the SError mapped from errno.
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

// Opens an existing file (never a folder: that raises EISDIR). A conflicting lock held by
// another opener raises 4/116, the sharing violation.
FileDescriptor OpenFile(const std::string& path, FileAccess access, FileSharing sharing);
void CloseFile(FileDescriptor file);

// Positioned transfers that keep going until count bytes have moved or the file ends.
size_t ReadAt(FileDescriptor file, uint64_t offset, void* buffer, size_t count);
size_t WriteAt(FileDescriptor file, uint64_t offset, const void* data, size_t count);

uint64_t FileSize(FileDescriptor file);
// Waits until what was written has reached the disk.
void SyncFile(FileDescriptor file);
// Lets only the file's owner read and write it.
void RestrictToOwner(FileDescriptor file);
void SetFileSize(FileDescriptor file, uint64_t size);

// Creates an empty file, failing with EEXIST when anything is already at the path.
void CreateFileExclusive(const std::string& path);
// Moves from to to; fails with EEXIST instead of replacing what is already there.
void RenameNoReplace(const std::string& from, const std::string& to);
// Moves from to to, replacing a file already there.
void RenameReplacing(const std::string& from, const std::string& to);
// Removes the file (or the link itself); a path that names nothing is not an error.
void DeleteFile(const std::string& path);

} // namespace platform::files
