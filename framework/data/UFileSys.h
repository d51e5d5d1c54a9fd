#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The framework's file module: references that name a file by a well-known folder, a relative
// path and a name; checks of what lies there; whole-file operations and positioned transfers.
// Names and relative paths are counted strings (a length byte, then the characters).
namespace UFileSys {

// A file reference, owned by whoever made it. Closed when made; Open and Close may alternate.
struct FileRef
{
    int openFile = -1; // the platform's descriptor, -1 while closed
    std::string path;
};

enum FolderSelector : int32_t
{
    folder_Root = -1,
    folder_Program = -2,
    folder_Temporary = -3,
    folder_Preferences = -4,
};

// Where a folder is expected: one of the selectors, or a reference whose path is the folder.
class FileFolder
{
public:
    FileFolder(FolderSelector selector) : m_selector(selector) {}
    FileFolder(const FileRef* reference) : m_reference(reference) {}

    // The folder's path; a missing reference raises 1/2.
    std::string Path() const;

private:
    FolderSelector m_selector{}; // 0 when a reference was given
    const FileRef* m_reference = nullptr;
};

// What a check found at a path.
enum PathKind : int
{
    kind_NoParent = 0,         // nothing there, and no parent folder either
    kind_Missing = 1,          // nothing there, the parent folder exists
    kind_File = 2,             // a file, or a followed shortcut to one
    kind_Folder = 3,           // a folder, or a followed shortcut to one
    kind_ShortcutToFile = 4,   // a shortcut, not followed, to a file
    kind_ShortcutToFolder = 5, // a shortcut, not followed, to a folder
    kind_BrokenShortcut = 6,   // a shortcut that leads nowhere
};

// Check flags. "Fail" rules make NewFileRef return null; "error" rules raise.
constexpr uint32_t chk_FailIfNoParent = 0x001;
constexpr uint32_t chk_FailIfMissing = 0x002;
constexpr uint32_t chk_FailIfExists = 0x004;
constexpr uint32_t chk_FailIfNotFile = 0x008;
constexpr uint32_t chk_FailIfNotFolder = 0x010;
constexpr uint32_t chk_ErrorIfMissing = 0x020;
constexpr uint32_t chk_ErrorIfExists = 0x040;
constexpr uint32_t chk_ErrorIfNotFile = 0x080;
constexpr uint32_t chk_ErrorIfNotFolder = 0x100;
constexpr uint32_t chk_ResolveShortcut = 0x200;

// Open permission: access in the low four bits, what other openers may do in the high four.
// Sharing is held as an advisory lock, so it binds every opener that goes through this module.
constexpr uint8_t access_Read = 0x01;
constexpr uint8_t access_Write = 0x02;
constexpr uint8_t access_ReadWrite = 0x03;
constexpr uint8_t share_ReadWrite = 0x00;
constexpr uint8_t share_WriteOnly = 0x10;
constexpr uint8_t share_ReadOnly = 0x20;
constexpr uint8_t share_None = 0x30;

// Builds folder + relative path + name, checks it under the flags and returns a closed
// reference, or null when a "fail" rule applies. kind, when given, receives what was found.
FileRef* NewFileRef(FileFolder folder, const uint8_t* relativePath, const uint8_t* name,
                    uint32_t checkFlags, int* kind = nullptr);
// A reference for exactly this path (document names from the command line).
FileRef* NewFileRefFromPath(const char* text, size_t length);
void DisposeFileRef(FileRef* reference);

// Creates an empty file, failing when anything is there already. The type and creator codes
// are accepted and not stored on this platform. A file in the preferences folder makes that
// folder first.
void CreateNewFile(FileRef* reference, uint32_t fileType, uint32_t creator);
bool Exists(const FileRef* reference, bool* isFolder = nullptr);
// Raises 4/116 while open; a file that is not there is not an error.
void Delete(FileRef* reference);
// Moves to destinationFolder/newName (or to destinationFolder's own path without a name),
// never over an existing file. On success the reference names the new place.
void Move(FileRef* reference, const FileRef* destinationFolder, const uint8_t* newName);
// Moves the file over target's, replacing whatever is there in one step, so that a reader
// finds either the old file or the new one. The reference then names target's place.
void Replace(FileRef* reference, const FileRef* target);

void Open(FileRef* reference, uint8_t permission);
void Close(FileRef* reference);
// Positioned transfers; count goes in as the request and comes out as what was moved.
size_t Read(FileRef* reference, uint64_t offset, void* buffer, size_t& count);
size_t Write(FileRef* reference, uint64_t offset, const void* data, size_t& count);
// Works open or closed; a closed reference stays closed.
uint64_t GetSize(FileRef* reference);
// Waits until everything written to the open file has reached the disk.
void Flush(FileRef* reference);
// Lets only the user who owns the open file read and write it.
void RestrictToOwner(FileRef* reference);
void SetSize(FileRef* reference, uint64_t size);

} // namespace UFileSys
