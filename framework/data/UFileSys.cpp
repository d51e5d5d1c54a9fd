// Whole-file operations and positioned transfers on file references.
#include "framework/data/UFileSys.h"

#include "framework/data/SError.h"
#include "framework/data/UFileSysNames.h"
#include "platform/files/Folders.h"
#include "platform/files/NativeFile.h"
#include "platform/files/PathInfo.h"

namespace UFileSys {
namespace {

namespace files = platform::files;

constexpr int16_t errorFileOpen = 116;

FileRef& Required(FileRef* reference)
{
    if (!reference)
        ThrowMissingObject();
    return *reference;
}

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

bool IsInside(const std::string& path, const std::string& folder)
{
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == pathSeparator;
}

} // namespace

void CreateNewFile(FileRef* reference, uint32_t, uint32_t)
{
    FileRef& file = Required(reference);
    std::string preferences = files::StandardFolderPath(files::StandardFolder::Preferences);
    if (IsInside(file.path, preferences))
        files::MakeFolders(preferences);
    files::CreateFileExclusive(file.path);
}

bool Exists(const FileRef* reference, bool* isFolder)
{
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
    files::DeleteFile(file.path);
}

void Move(FileRef* reference, const FileRef* destinationFolder, const uint8_t* newName)
{
    FileRef& file = Required(reference);
    if (!destinationFolder)
        ThrowMissingObject();
    std::string destination = destinationFolder->path;
    if (newName) {
        if (destination.empty() || destination.back() != pathSeparator)
            destination += pathSeparator;
        destination += ConvertName(newName);
    }
    files::RenameNoReplace(file.path, destination);
    file.path = std::move(destination);
}

void Replace(FileRef* reference, const FileRef* target)
{
    FileRef& file = Required(reference);
    if (!target)
        ThrowMissingObject();
    if (file.openFile != files::noFile)
        ThrowError(ErrorClass::File, errorFileOpen);
    files::RenameReplacing(file.path, target->path);
    file.path = target->path;
}

void Open(FileRef* reference, uint8_t permission)
{
    FileRef& file = Required(reference);
    if (file.openFile != files::noFile)
        ThrowError(ErrorClass::Program, ErrorId::OutOfSequence);
    file.openFile = files::OpenFile(file.path, AccessOf(permission), SharingOf(permission));
}

void Close(FileRef* reference)
{
    if (!reference || reference->openFile == files::noFile)
        return;
    files::CloseFile(reference->openFile);
    reference->openFile = files::noFile;
}

size_t Read(FileRef* reference, uint64_t offset, void* buffer, size_t& count)
{
    FileRef& file = RequiredOpen(reference);
    if (!buffer && count)
        ThrowMissingObject();
    count = files::ReadAt(file.openFile, offset, buffer, count);
    return count;
}

size_t Write(FileRef* reference, uint64_t offset, const void* data, size_t& count)
{
    FileRef& file = RequiredOpen(reference);
    if (!data && count)
        ThrowMissingObject();
    count = files::WriteAt(file.openFile, offset, data, count);
    return count;
}

void Flush(FileRef* reference)
{
    files::SyncFile(RequiredOpen(reference).openFile);
}

void RestrictToOwner(FileRef* reference)
{
    files::RestrictToOwner(RequiredOpen(reference).openFile);
}

uint64_t GetSize(FileRef* reference)
{
    FileRef& file = Required(reference);
    if (file.openFile != files::noFile)
        return files::FileSize(file.openFile);
    files::FileDescriptor descriptor =
        files::OpenFile(file.path, files::FileAccess::Read, files::FileSharing::ReadWrite);
    try {
        uint64_t size = files::FileSize(descriptor);
        files::CloseFile(descriptor);
        return size;
    } catch (...) {
        files::CloseFile(descriptor);
        throw;
    }
}

void SetSize(FileRef* reference, uint64_t size)
{
    files::SetFileSize(RequiredOpen(reference).openFile, size);
}

} // namespace UFileSys
