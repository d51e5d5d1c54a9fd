// Whole-file operations and positioned transfers on file references.
#include "framework/data/UFileSys.h"

#include "framework/data/PlatformFailure.h"
#include "framework/data/SError.h"
#include "framework/data/UFileSysNames.h"
#include "platform/files/Folders.h"
#include "platform/files/NativeFile.h"
#include "platform/files/PathInfo.h"

namespace UFileSys {
namespace {

namespace files = platform::files;

constexpr int16_t errorFileOpen = 116;

// The common null check: a missing reference raises 1/2 before its fields are touched.
FileRef& Required(FileRef* reference)
{
    if (!reference)
        ThrowMissingObject();
    return *reference;
}

// For operations that need a descriptor: a closed reference raises 1/3 here instead of passing -1
// to the platform.
FileRef& RequiredOpen(FileRef* reference)
{
    FileRef& file = Required(reference);
    if (file.openFile == files::noFile)
        ThrowError(ErrorClass::Program, ErrorId::OutOfSequence);
    return file;
}

files::FileAccess AccessOf(uint8_t permission)
{
    switch (permission & 0x0F) {
    case access_Read:
        return files::FileAccess::Read;
    case access_Write:
        return files::FileAccess::Write;
    case access_ReadWrite:
        return files::FileAccess::ReadWrite;
    default:
        return files::FileAccess::None;
    }
}

// share_ReadWrite is zero and so falls to the default; the other three values of these two bits
// have cases. A permission of 0x21 splits into Read access here and in AccessOf, with ReadOnly
// sharing for others.
files::FileSharing SharingOf(uint8_t permission)
{
    switch (permission & 0x30) {
    case share_WriteOnly:
        return files::FileSharing::WriteOnly;
    case share_ReadOnly:
        return files::FileSharing::ReadOnly;
    case share_None:
        return files::FileSharing::None;
    default:
        return files::FileSharing::ReadWrite;
    }
}

// Another opener's conflicting lock is the sharing violation, 4/116, whatever errno says.
void RaiseIfOpenFailed(platform::Status status)
{
    // Success also takes this branch, where RaiseIfFailed does nothing, so the return is needed to
    // keep it from reaching the throw.
    if (status.error != files::sharingViolation) {
        RaiseIfFailed(status);
        return;
    }
    // Filled in by hand because ThrowPlatformError would take the class and id from the errno
    // table. The platform code is still kept for the identifier line.
    SError error;
    error.errorClass = ErrorClass::File;
    error.id = errorFileOpen;
    error.platformCode = status.error;
    throw error;
}

std::string PreferencesFolder()
{
    std::string folder;
    RaiseIfFailed(files::StandardFolderPath(files::StandardFolder::Preferences, folder));
    return folder;
}

// Compares text only. The separator test keeps "/a/bc" from counting as inside "/a/b", and the
// size test excludes the folder itself.
bool IsInside(const std::string& path, const std::string& folder)
{
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == pathSeparator;
}

} // namespace

void CreateNewFile(FileRef* reference, uint32_t, uint32_t)
{
    FileRef& file = Required(reference);
    std::string preferences = PreferencesFolder();
    // Only the preferences folder is made on demand; for a path elsewhere no folder is created
    // here.
    if (IsInside(file.path, preferences))
        RaiseIfFailed(files::MakeFolders(preferences));
    RaiseIfFailed(files::CreateFileExclusive(file.path));
}

bool Exists(const FileRef* reference, bool* isFolder)
{
    // A null reference counts as nothing there, so the result and *isFolder are both false and
    // nothing is raised.
    files::PathKind kind =
        reference ? files::ExaminePath(reference->path) : files::PathKind::Nothing;
    if (isFolder)
        *isFolder = kind == files::PathKind::Folder;
    return kind != files::PathKind::Nothing;
}

void Delete(FileRef* reference)
{
    FileRef& file = Required(reference);
    if (file.openFile != files::noFile)
        ThrowError(ErrorClass::File, errorFileOpen);
    RaiseIfFailed(files::DeleteFile(file.path));
}

void Move(FileRef* reference, const FileRef* destinationFolder, const uint8_t* newName)
{
    FileRef& file = Required(reference);
    if (!destinationFolder)
        ThrowMissingObject();
    std::string destination = destinationFolder->path;
    if (newName) {
        // Adds a separator only where the folder's path lacks one, so a root such as "/" does not
        // end up doubled.
        if (destination.empty() || destination.back() != pathSeparator)
            destination += pathSeparator;
        destination += ConvertName(newName);
    }
    RaiseIfFailed(files::RenameNoReplace(file.path, destination));
    // Reached only when the rename succeeded; after a failure the reference still names the old
    // place.
    file.path = std::move(destination);
}

void Replace(FileRef* reference, const FileRef* target)
{
    FileRef& file = Required(reference);
    if (!target)
        ThrowMissingObject();
    if (file.openFile != files::noFile)
        ThrowError(ErrorClass::File, errorFileOpen);
    RaiseIfFailed(files::RenameReplacing(file.path, target->path));
    file.path = target->path;
}

void Open(FileRef* reference, uint8_t permission)
{
    FileRef& file = Required(reference);
    // A second open would overwrite the descriptor, and the first could then no longer be closed.
    if (file.openFile != files::noFile)
        ThrowError(ErrorClass::Program, ErrorId::OutOfSequence);
    RaiseIfOpenFailed(
        files::OpenFile(file.path, AccessOf(permission), SharingOf(permission), file.openFile));
}

void Close(FileRef* reference)
{
    // Null and closed references are accepted, so clean-up code may call this without checking and
    // more than once.
    if (!reference || reference->openFile == files::noFile)
        return;
    files::CloseFile(reference->openFile);
    // The system may give the same descriptor number to the next file opened, so a stale one could
    // reach the wrong file.
    reference->openFile = files::noFile;
}

size_t Read(FileRef* reference, uint64_t offset, void* buffer, size_t& count)
{
    FileRef& file = RequiredOpen(reference);
    // A null buffer is allowed only when nothing is requested; Write keeps the same rule.
    if (!buffer && count)
        ThrowMissingObject();
    // A separate variable leaves count at the requested size if the read raises. A request for 100
    // bytes that moves 30 sets count to 30 and returns 30.
    size_t moved = 0;
    platform::Status status = files::ReadAt(file.openFile, offset, buffer, count, moved);
    RaiseIfFailed(status);
    count = moved;
    return count;
}

size_t Write(FileRef* reference, uint64_t offset, const void* data, size_t& count)
{
    FileRef& file = RequiredOpen(reference);
    if (!data && count)
        ThrowMissingObject();
    RaiseIfFailed(files::WriteAt(file.openFile, offset, data, count));
    // WriteAt reports no partial amount, so success stands for the full request and count is
    // unchanged.
    return count;
}

void Flush(FileRef* reference)
{
    RaiseIfFailed(files::SyncFile(RequiredOpen(reference).openFile));
}

void RestrictToOwner(FileRef* reference)
{
    RaiseIfFailed(files::RestrictToOwner(RequiredOpen(reference).openFile));
}

uint64_t GetSize(FileRef* reference)
{
    FileRef& file = Required(reference);
    uint64_t size = 0;
    if (file.openFile != files::noFile) {
        RaiseIfFailed(files::FileSize(file.openFile, size));
        return size;
    }
    // A closed file is opened on a local descriptor, which leaves reference->openFile at -1. This
    // open can still raise 4/116 on a sharing violation.
    files::FileDescriptor descriptor;
    RaiseIfOpenFailed(files::OpenFile(file.path, files::FileAccess::Read,
                                      files::FileSharing::ReadWrite, descriptor));
    platform::Status status = files::FileSize(descriptor, size);
    files::CloseFile(descriptor);
    // Raised only after CloseFile, because throwing earlier would leak the descriptor.
    RaiseIfFailed(status);
    return size;
}

void SetSize(FileRef* reference, uint64_t size)
{
    // Unlike GetSize, this needs the reference to be open already and raises 1/3 otherwise.
    RaiseIfFailed(files::SetFileSize(RequiredOpen(reference).openFile, size));
}

} // namespace UFileSys
