/*
 * Finds, reads and replaces the preferences file. Read and Write both locate it through NewRefIn,
 * so they agree on which file is meant. Read turns an SError into an empty result, so its caller
 * cannot tell an unreadable file from an absent one. Write puts the whole content into a second
 * file first and passes failures on to its caller.
 */
#include "app/PreferencesFile.h"

#include "app/PreferenceRecord.h"
#include "framework/data/FourCharCode.h"
#include "framework/data/SError.h"
#include "framework/data/UFileSys.h"

#include <memory>

using namespace UFileSys;

namespace {

// The first byte is the length of the name: 0x10 for these 16 characters, 0x14 for the 20 below.
// It must change with the text.
const uint8_t s_fileName[] = "\x10Quillboard Prefs";
const uint8_t s_temporaryName[] = "\x14Quillboard Prefs.new";
constexpr uint8_t readSharedWithReaders = access_Read | share_ReadOnly;           // 0x21
constexpr uint8_t readWriteSharedWithReaders = access_ReadWrite | share_ReadOnly; // 0x23

struct FileRefDisposer
{
    void operator()(FileRef* reference) const { DisposeFileRef(reference); }
};
using OwnedFileRef = std::unique_ptr<FileRef, FileRefDisposer>;

OwnedFileRef NewRefIn(FolderSelector existingFileFolder, const uint8_t* name)
{
    OwnedFileRef reference(NewFileRef(existingFileFolder, nullptr, name,
                                      chk_ResolveShortcut | chk_FailIfNotFile | chk_FailIfMissing));
    // The fallback is made without the checks, so it may name a file that does not exist yet.
    // Write needs that for a first save, and Read therefore asks Exists.
    if (!reference)
        reference.reset(NewFileRef(folder_Preferences, nullptr, name, 0));
    return reference;
}

// The temporary file lies in the same folder as the file it replaces, so the move is a rename.
OwnedFileRef NewTemporaryBeside(const FileRef& file)
{
    // Keeps everything up to the last slash: "/a/b/Prefs" gives "/a/b/". Without a slash, npos + 1
    // wraps to 0 and the folder is empty.
    std::string folder = file.path.substr(0, file.path.rfind('/') + 1);
    OwnedFileRef folderRef(NewFileRefFromPath(folder.data(), folder.size()));
    return OwnedFileRef(NewFileRef(folderRef.get(), nullptr, s_temporaryName, 0));
}

} // namespace

namespace PreferencesFile {

std::optional<std::vector<uint8_t>> Read()
{
    try {
        OwnedFileRef file = NewRefIn(folder_Program, s_fileName);
        if (!file || !Exists(file.get()))
            return std::nullopt;
        uint64_t size = GetSize(file.get());
        // Checked before the buffer is allocated, so its size stays bounded.
        if (size > PreferenceRecord::largestReadableSize)
            return std::nullopt;
        std::vector<uint8_t> bytes(size);
        Open(file.get(), readSharedWithReaders);
        size_t count = bytes.size();
        Read(file.get(), 0, bytes.data(), count);
        Close(file.get());
        bytes.resize(count);
        return bytes;
    } catch (const SError&) {
        return std::nullopt;
    }
}

void Write(const std::vector<uint8_t>& bytes)
{
    OwnedFileRef file = NewRefIn(folder_Program, s_fileName);
    OwnedFileRef temporary = NewTemporaryBeside(*file);
    // Clears away what an interrupted write may have left under the temporary name.
    Delete(temporary.get());
    CreateNewFile(temporary.get(), FourCharCode("Pref"), FourCharCode("QBRD"));
    try {
        Open(temporary.get(), readWriteSharedWithReaders);
        // The firewall text may hold a password.
        RestrictToOwner(temporary.get());
        size_t count = bytes.size();
        Write(temporary.get(), 0, bytes.data(), count);
        // Must come before Replace, or the old file could give way to one whose data has not been
        // written out.
        Flush(temporary.get());
        Close(temporary.get());
        Replace(temporary.get(), file.get());
    } catch (...) {
        Close(temporary.get());
        try {
            Delete(temporary.get());
        } catch (const SError&) {
            // The failure that matters is the one being raised.
        }
        // Raises the original exception again, since the inner handler has ended by now.
        throw;
    }
}

} // namespace PreferencesFile
