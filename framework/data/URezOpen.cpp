// Resource files on files of the file module: the program's own data file.
#include "framework/data/Debug.h"
#include "framework/data/PlatformFailure.h"
#include "framework/data/SError.h"
#include "framework/data/UFileSys.h"
#include "framework/data/URezFile.h"
#include "platform/files/NativeFile.h"

namespace URez {
namespace {

using UFileSys::FileRef;

constexpr uint8_t openForReading = UFileSys::access_Read | UFileSys::share_ReadOnly;
constexpr uint32_t dataFileChecks =
    UFileSys::chk_ResolveShortcut | UFileSys::chk_ErrorIfNotFile | UFileSys::chk_ErrorIfMissing;

FileRef* FileOf(void* context)
{
    return static_cast<FileRef*>(context);
}

// This and the next four functions are the procedures OpenResFile hands to NewResFile. The context
// they receive is the FileRef it opened.
size_t ReadFile(void* context, uint64_t offset, void* buffer, size_t& count)
{
    return UFileSys::Read(FileOf(context), offset, buffer, count);
}

size_t WriteFile(void* context, uint64_t offset, const void* data, size_t& count)
{
    return UFileSys::Write(FileOf(context), offset, data, count);
}

uint64_t FileSize(void* context)
{
    return UFileSys::GetSize(FileOf(context));
}

void SetFileSize(void* context, uint64_t size)
{
    UFileSys::SetSize(FileOf(context), size);
}

// Both requests consume the second file: once they succeed, its reference has been disposed of and
// must not be used again.
void* ControlFile(void* context, int request, void* file)
{
    FileRef* existing = FileOf(context);
    FileRef* written = FileOf(file);
    switch (request) {
    case resControl_DeleteFile:
        // The file is closed before it is deleted, and the reference goes last because the
        // deletion still needs it.
        UFileSys::Close(written);
        UFileSys::Delete(written);
        UFileSys::DisposeFileRef(written);
        return nullptr;
    case resControl_ReplaceFile:
        // One replacing rename, so that a failure leaves the existing file as it was.
        UFileSys::Close(written);
        // Neither file is open during the rename. The same FileRef is opened again afterwards, so
        // the resource file's context stays valid and now reads the new contents.
        UFileSys::Close(existing);
        if (platform::Status renamed =
                platform::files::RenameReplacing(written->path, existing->path);
            !renamed.Ok()) {
            // The existing file is reopened before the error is raised, so the resource file can
            // still load items. The written file's reference is not disposed of on this path.
            UFileSys::Open(existing, openForReading);
            RaiseIfFailed(renamed);
        }
        UFileSys::DisposeFileRef(written);
        UFileSys::Open(existing, openForReading);
        return nullptr;
    default:
        // This platform's file module makes no unnamed scratch files.
        ThrowError(ErrorClass::Program, ErrorId::NotImplemented);
    }
}

} // namespace

// Does not look at ownsContext, so call it only for a file that has it set. Clearing the context
// leaves no pointer to the disposed reference.
void CloseOwnedContext(ResFile& file)
{
    UFileSys::DisposeFileRef(FileOf(file.context));
    file.context = nullptr;
}

ResFile* OpenResFile(const uint8_t* name)
{
    FileRef* reference =
        UFileSys::NewFileRef(UFileSys::folder_Program, nullptr, name, dataFileChecks);
    QB_ASSERT(reference); // these checks raise rather than fail
    ResFile* file;
    try {
        // Until the resource file exists, the reference belongs to this function, so a failure to
        // open it or to read its map disposes of it before the error travels on.
        UFileSys::Open(reference, openForReading);
        file =
            NewResFile(ReadFile, WriteFile, FileSize, SetFileSize, ControlFile, reference, false);
    } catch (...) {
        UFileSys::DisposeFileRef(reference);
        throw;
    }
    // From here the resource file answers for the reference. The flag is set only after NewResFile
    // has succeeded, outside the try block.
    file->ownsContext = true;
    UseResFileFirst(file);
    return file;
}

} // namespace URez
