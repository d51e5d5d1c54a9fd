/*
 * Wraps the POSIX file calls so that errors come back as a Status and calls interrupted by a
 * signal are, where retried, invisible to the caller. OpenFile opens, then lets PrepareOpened
 * refuse folders and take the flock that LockOperation derives from access and sharing. That lock
 * belongs to the open descriptor, so it is held until the descriptor is closed. Transfers carry
 * their own offset and leave no file position to share.
 */
#include "platform/files/NativeFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {
namespace {

int OpenFlags(FileAccess access)
{
    switch (access) {
    case FileAccess::None:
        return O_PATH;
    case FileAccess::Read:
        return O_RDONLY;
    case FileAccess::Write:
        return O_WRONLY;
    case FileAccess::ReadWrite:
        return O_RDWR;
    }
    return O_PATH;
}

// Readers that only let others read share one lock; anything stricter, or a writer that
// forbids other writers, needs the file to itself.
int LockOperation(FileAccess access, FileSharing sharing)
{
    // No access must mean no lock: flock fails on a descriptor opened with O_PATH.
    if (access == FileAccess::None || sharing == FileSharing::ReadWrite)
        return 0;
    if (sharing == FileSharing::ReadOnly && access == FileAccess::Read)
        return LOCK_SH;
    return LOCK_EX;
}

// The errno of checking and locking a freshly opened file, 0 when it may be used.
int PrepareOpened(FileDescriptor file, FileAccess access, FileSharing sharing)
{
    struct stat status;
    if (fstat(file, &status) != 0)
        return errno;
    // Opening a folder with O_RDONLY or O_PATH succeeds, so it has to be caught here.
    if (S_ISDIR(status.st_mode))
        return EISDIR;
    int lock = LockOperation(access, sharing);
    if (!lock)
        return 0;
    int result;
    // LOCK_NB makes a conflicting lock fail at once with EWOULDBLOCK, the value of
    // sharingViolation, instead of stalling the calling thread.
    do
        result = flock(file, lock | LOCK_NB);
    while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

} // namespace

Status OpenFile(const std::string& path, FileAccess access, FileSharing sharing,
                FileDescriptor& file)
{
    // On failure the caller is left with noFile, which CloseFile ignores.
    file = noFile;
    FileDescriptor opened;
    do
        opened = open(path.c_str(), OpenFlags(access) | O_CLOEXEC);
    while (opened < 0 && errno == EINTR);
    if (opened < 0)
        return Status::LastError();
    // The errno is already held in failure, so close cannot overwrite it.
    if (int failure = PrepareOpened(opened, access, sharing)) {
        close(opened);
        return {failure};
    }
    file = opened;
    return {};
}

void CloseFile(FileDescriptor file)
{
    if (file != noFile)
        close(file);
}

Status ReadAt(FileDescriptor file, uint64_t offset, void* buffer, size_t count, size_t& moved)
{
    moved = 0;
    while (moved < count) {
        ssize_t read = pread(file, static_cast<char*>(buffer) + moved, count - moved,
                             static_cast<off_t>(offset + moved));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return Status::LastError();
        // End of file is success with moved below count: reading 4 bytes at offset 8 of a 10-byte
        // file moves 2, then pread returns 0. Callers that need all the bytes must compare moved
        // with count.
        if (read == 0)
            break;
        moved += static_cast<size_t>(read);
    }
    return {};
}

Status WriteAt(FileDescriptor file, uint64_t offset, const void* data, size_t count)
{
    size_t done = 0;
    while (done < count) {
        ssize_t written = pwrite(file, static_cast<const char*>(data) + done, count - done,
                                 static_cast<off_t>(offset + done));
        if (written < 0 && errno == EINTR)
            continue;
        // A write that moves nothing sets no errno; reporting it as ENOSPC also keeps the loop
        // from spinning.
        if (written <= 0)
            return {written < 0 ? errno : ENOSPC};
        done += static_cast<size_t>(written);
    }
    return {};
}

Status FileSize(FileDescriptor file, uint64_t& size)
{
    struct stat status;
    if (fstat(file, &status) != 0)
        return Status::LastError();
    size = static_cast<uint64_t>(status.st_size);
    return {};
}

Status SyncFile(FileDescriptor file)
{
    if (fsync(file) != 0)
        return Status::LastError();
    return {};
}

Status RestrictToOwner(FileDescriptor file)
{
    // Replaces the whole mode with 0600, so group, other and execute bits are all cleared.
    if (fchmod(file, S_IRUSR | S_IWUSR) != 0)
        return Status::LastError();
    return {};
}

Status SetFileSize(FileDescriptor file, uint64_t size)
{
    int result;
    do
        result = ftruncate(file, static_cast<off_t>(size));
    while (result != 0 && errno == EINTR);
    return result == 0 ? Status{} : Status::LastError();
}

Status CreateFileExclusive(const std::string& path)
{
    // O_EXCL also refuses a symbolic link at the path, even a dangling one. The umask narrows mode
    // 0666.
    FileDescriptor file = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file < 0)
        return Status::LastError();
    close(file);
    return {};
}

Status RenameReplacing(const std::string& from, const std::string& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0 ? Status{} : Status::LastError();
}

Status RenameNoReplace(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return {};
    // These two errors can mean that the file system or the kernel lacks RENAME_NOREPLACE. Any
    // other, EEXIST included, is the final answer.
    if (errno != EINVAL && errno != ENOSYS)
        return Status::LastError();
    // The file system cannot promise not to replace: look first, then move.
    struct stat status;
    // lstat makes a dangling link at the destination count as something already there.
    if (lstat(to.c_str(), &status) == 0)
        return {EEXIST};
    return RenameReplacing(from, to);
}

Status DeleteFile(const std::string& path)
{
    // These three errors all mean that the path names nothing, so there is nothing left to delete.
    if (unlink(path.c_str()) == 0 || errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG)
        return {};
    return Status::LastError();
}

} // namespace platform::files
