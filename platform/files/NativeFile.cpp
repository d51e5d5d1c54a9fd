#include "platform/files/NativeFile.h"

#include "framework/data/SError.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {
namespace {

constexpr int16_t sharingViolation = 116;

[[noreturn]] void ThrowSharingViolation()
{
    SError error;
    error.errorClass = ErrorClass::File;
    error.id = sharingViolation;
    error.platformCode = EWOULDBLOCK;
    throw error;
}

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
    if (access == FileAccess::None || sharing == FileSharing::ReadWrite)
        return 0;
    if (sharing == FileSharing::ReadOnly && access == FileAccess::Read)
        return LOCK_SH;
    return LOCK_EX;
}

} // namespace

FileDescriptor OpenFile(const std::string& path, FileAccess access, FileSharing sharing)
{
    FileDescriptor file;
    do
        file = open(path.c_str(), OpenFlags(access) | O_CLOEXEC);
    while (file < 0 && errno == EINTR);
    if (file < 0)
        ThrowLastPlatformError();

    struct stat status;
    int failure = fstat(file, &status) != 0 ? errno : S_ISDIR(status.st_mode) ? EISDIR : 0;
    if (failure) {
        close(file);
        ThrowPlatformError(failure);
    }
    if (int lock = LockOperation(access, sharing)) {
        int result;
        do
            result = flock(file, lock | LOCK_NB);
        while (result != 0 && errno == EINTR);
        if (result != 0) {
            int lockError = errno;
            close(file);
            if (lockError == EWOULDBLOCK)
                ThrowSharingViolation();
            ThrowPlatformError(lockError);
        }
    }
    return file;
}

void CloseFile(FileDescriptor file)
{
    if (file != noFile)
        close(file);
}

size_t ReadAt(FileDescriptor file, uint64_t offset, void* buffer, size_t count)
{
    size_t done = 0;
    while (done < count) {
        ssize_t moved = pread(file, static_cast<char*>(buffer) + done, count - done,
                              static_cast<off_t>(offset + done));
        if (moved < 0 && errno == EINTR)
            continue;
        if (moved < 0)
            ThrowLastPlatformError();
        if (moved == 0)
            break;
        done += static_cast<size_t>(moved);
    }
    return done;
}

size_t WriteAt(FileDescriptor file, uint64_t offset, const void* data, size_t count)
{
    size_t done = 0;
    while (done < count) {
        ssize_t moved = pwrite(file, static_cast<const char*>(data) + done, count - done,
                               static_cast<off_t>(offset + done));
        if (moved < 0 && errno == EINTR)
            continue;
        if (moved <= 0)
            ThrowPlatformError(moved < 0 ? errno : ENOSPC);
        done += static_cast<size_t>(moved);
    }
    return done;
}

uint64_t FileSize(FileDescriptor file)
{
    struct stat status;
    if (fstat(file, &status) != 0)
        ThrowLastPlatformError();
    return static_cast<uint64_t>(status.st_size);
}

void SyncFile(FileDescriptor file)
{
    if (fsync(file) != 0)
        ThrowLastPlatformError();
}

void RestrictToOwner(FileDescriptor file)
{
    if (fchmod(file, S_IRUSR | S_IWUSR) != 0)
        ThrowLastPlatformError();
}

void SetFileSize(FileDescriptor file, uint64_t size)
{
    int result;
    do
        result = ftruncate(file, static_cast<off_t>(size));
    while (result != 0 && errno == EINTR);
    if (result != 0)
        ThrowLastPlatformError();
}

void CreateFileExclusive(const std::string& path)
{
    FileDescriptor file = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file < 0)
        ThrowLastPlatformError();
    close(file);
}

void RenameReplacing(const std::string& from, const std::string& to)
{
    if (std::rename(from.c_str(), to.c_str()) != 0)
        ThrowLastPlatformError();
}

void RenameNoReplace(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return;
    if (errno != EINVAL && errno != ENOSYS)
        ThrowLastPlatformError();
    // The file system cannot promise not to replace: look first, then move.
    struct stat status;
    if (lstat(to.c_str(), &status) == 0)
        ThrowPlatformError(EEXIST);
    RenameReplacing(from, to);
}

void DeleteFile(const std::string& path)
{
    if (unlink(path.c_str()) == 0)
        return;
    if (errno != ENOENT && errno != ENOTDIR && errno != ENAMETOOLONG)
        ThrowLastPlatformError();
}

} // namespace platform::files
