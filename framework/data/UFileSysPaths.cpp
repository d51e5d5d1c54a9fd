// Building file references: folders, name rules and the check of what lies at a path.
#include "framework/data/UFileSys.h"

#include "framework/data/PlatformFailure.h"
#include "framework/data/SError.h"
#include "framework/data/UFileSysNames.h"
#include "platform/files/Folders.h"
#include "platform/files/PathInfo.h"

#include <memory>

namespace UFileSys {
namespace {

namespace files = platform::files;

// Works on the text alone, without asking the disk: "data/a.txt" gives "data", "/a" gives "/" and
// plain "a" gives ".".
std::string ParentOf(const std::string& path)
{
    size_t slash = path.rfind(pathSeparator);
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string(1, pathSeparator) : path.substr(0, slash);
}

[[noreturn]] void ThrowFileError(int16_t id)
{
    ThrowError(ErrorClass::File, id);
}

constexpr int16_t errorPathNotFound = 102;
constexpr int16_t errorFileNotFound = 103;
constexpr int16_t errorFolderNotFound = 104;
constexpr int16_t errorAlreadyExists = 115;
constexpr int16_t errorNotAFile = 124;
constexpr int16_t errorNotAFolder = 125;
constexpr int16_t errorBrokenShortcut = 128;

// The answer depends on flags as well as on the disk: with chk_ResolveShortcut a shortcut is
// reported as the kind of its target, without it as a shortcut kind of its own. On return target
// holds text only for a shortcut that was both resolved and followed.
PathKind FindKind(const std::string& path, uint32_t flags, std::string& target)
{
    switch (files::ExaminePath(path)) {
    case files::PathKind::Nothing:
        // Telling the two cases apart lets a caller accept a file still to be created while
        // refusing a path whose folder is absent.
        return files::ExaminePath(ParentOf(path)) == files::PathKind::Folder ? kind_Missing
                                                                             : kind_NoParent;
    case files::PathKind::Folder:
        return kind_Folder;
    case files::PathKind::File:
        return kind_File;
    case files::PathKind::Shortcut:
        break;
    }
    bool targetIsFolder = false;
    bool resolved = files::ResolveShortcut(path, target, targetIsFolder);
    // NewFileRef takes a non-empty target as the path to use, so a target that was merely looked
    // up must be wiped.
    if (!resolved || !(flags & chk_ResolveShortcut))
        target.clear();
    if (!resolved)
        return kind_BrokenShortcut;
    if (flags & chk_ResolveShortcut)
        return targetIsFolder ? kind_Folder : kind_File;
    return targetIsFolder ? kind_ShortcutToFolder : kind_ShortcutToFile;
}

// Applies the check flags to path. Returns false for "fail"; target receives the path of a
// followed shortcut.
bool CheckPath(const std::string& path, uint32_t flags, int* kindOut, std::string& target)
{
    target.clear();
    // With no flags and nobody asking for the kind, the disk is not consulted at all.
    if (flags == 0 && !kindOut)
        return true;
    PathKind kind = FindKind(path, flags, target);
    // Stored before the flags are applied, so the caller learns the kind even when the check then
    // fails or raises.
    if (kindOut)
        *kindOut = kind;

    // A broken shortcut that should be followed counts as missing for chk_FailIfMissing; otherwise
    // it raises 128 even if no error flag is set. Without chk_ResolveShortcut it passes on as
    // something that exists.
    if (kind == kind_BrokenShortcut && (flags & chk_ResolveShortcut)) {
        if (flags & chk_FailIfMissing)
            return false;
        ThrowFileError(errorBrokenShortcut);
    }
    if (kind == kind_NoParent && (flags & chk_FailIfNoParent))
        return false;
    // Failing quietly takes precedence over raising. The error then names what the caller
    // expected: chk_ErrorIfMissing with chk_ErrorIfNotFile raises 103, with chk_ErrorIfNotFolder
    // 104, and alone 102. With neither missing flag the path is accepted.
    if (kind == kind_NoParent || kind == kind_Missing) {
        if (flags & chk_FailIfMissing)
            return false;
        if (flags & chk_ErrorIfMissing) {
            if (flags & (chk_FailIfNotFile | chk_ErrorIfNotFile))
                ThrowFileError(errorFileNotFound);
            if (flags & (chk_FailIfNotFolder | chk_ErrorIfNotFolder))
                ThrowFileError(errorFolderNotFound);
            ThrowFileError(errorPathNotFound);
        }
        return true;
    }
    if (flags & chk_FailIfExists)
        return false;
    if (flags & chk_ErrorIfExists)
        ThrowFileError(errorAlreadyExists);
    // The first type flag found settles the result, so a file flag hides any folder flag. An
    // unfollowed shortcut to a file has its own kind and does not pass as a file.
    if (flags & chk_FailIfNotFile)
        return kind == kind_File;
    if (flags & chk_ErrorIfNotFile) {
        if (kind != kind_File)
            ThrowFileError(errorNotAFile);
        return true;
    }
    if (flags & chk_FailIfNotFolder)
        return kind == kind_Folder;
    if (flags & chk_ErrorIfNotFolder) {
        if (kind != kind_Folder)
            ThrowFileError(errorNotAFolder);
        return true;
    }
    return true;
}

} // namespace

// An explicit reference wins over the selector. An unknown selector raises, so folder has a value
// whenever the lookup is reached.
std::string FileFolder::Path() const
{
    if (m_reference)
        return m_reference->path;
    files::StandardFolder folder;
    switch (m_selector) {
    case folder_Root:
        folder = files::StandardFolder::Root;
        break;
    case folder_Program:
        folder = files::StandardFolder::Program;
        break;
    case folder_Temporary:
        folder = files::StandardFolder::Temporary;
        break;
    case folder_Preferences:
        folder = files::StandardFolder::Preferences;
        break;
    default:
        ThrowMissingObject();
    }
    std::string path;
    RaiseIfFailed(files::StandardFolderPath(folder, path));
    return path;
}

// Joins folder, converted relative path and converted name, skipping empty parts, then checks the
// result. Folder "/data", components A and B and the name ".x" give "/data/A/B/-x". Null means a
// "fail" flag applied; other refusals raise. The caller owns the returned reference and releases
// it with DisposeFileRef.
FileRef* NewFileRef(FileFolder folder, const uint8_t* relativePath, const uint8_t* name,
                    uint32_t checkFlags, int* kind)
{
    // No check is made for a folder that already ends with a separator: the root and the
    // temporary folder give a doubled one, which the system reads as a single one.
    std::string path = folder.Path();
    if (std::string relative = ConvertRelativePath(relativePath); !relative.empty())
        path += pathSeparator + relative;
    if (std::string converted = ConvertName(name); !converted.empty())
        path += pathSeparator + converted;

    std::string target;
    if (!CheckPath(path, checkFlags, kind, target))
        return nullptr;
    auto reference = std::make_unique<FileRef>();
    reference->path = target.empty() ? std::move(path) : std::move(target);
    return reference.release();
}

// Takes the text as it stands: no naming rules, no check flags. The explicit length means the text
// needs no terminating zero.
FileRef* NewFileRefFromPath(const char* text, size_t length)
{
    if (!text)
        ThrowMissingObject();
    auto reference = std::make_unique<FileRef>();
    reference->path.assign(text, length);
    return reference.release();
}

void DisposeFileRef(FileRef* reference)
{
    if (!reference)
        return;
    // Closing needs the reference, so it comes before the delete.
    Close(reference);
    delete reference;
}

} // namespace UFileSys
