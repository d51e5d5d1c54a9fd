// Resource files and the search order; loading into resource references and icon records.
#include "framework/data/SError.h"
#include "framework/data/URezFile.h"

#include <memory>

namespace URez {
namespace {

// Front to back: the order in which FindResFile looks.
LinkedList searchOrder;

constexpr ResType iconType = FourCharCode("ICON");

// Lets NewResFile drop a half-built file through the regular closing path if reading its map
// raises.
struct ResFileDeleter
{
    void operator()(ResFile* file) const { CloseResFile(file); }
};

} // namespace

ResFile* NewResFile(ResReadProc read, ResWriteProc write, ResSizeProc size, ResSetSizeProc setSize,
                    ResControlProc control, void* context, bool doNotRead)
{
    std::unique_ptr<ResFile, ResFileDeleter> file(new ResFile);
    file->read = read;
    file->write = write;
    file->size = size;
    file->setSize = setSize;
    file->control = control;
    file->context = context;
    if (!doNotRead)
        ReadResFileMap(*file);
    return file.release();
}

void CloseResFile(ResFile* file)
{
    if (!file)
        return;
    // Unlinked before its tables go, so a search cannot reach a file that is being taken apart.
    ListRemove(searchOrder, file);
    FreeResFileTables(*file);
    if (file->ownsContext)
        CloseOwnedContext(*file);
    delete file;
}

void UseResFileFirst(ResFile* file)
{
    if (!file)
        ThrowMissingObject();
    // Taking the file out first keeps it from being linked twice when it is already in the list.
    ListRemove(searchOrder, file);
    file->next = searchOrder.first;
    searchOrder.first = file;
}

ResFile* FindResFile(ResType type, int32_t id)
{
    for (ListNode* node = searchOrder.first; node; node = node->next) {
        ResFile* file = static_cast<ResFile*>(node);
        if (FindItem(*file, type, id))
            return file;
    }
    return nullptr;
}

// The reference ends up either holding the new item or empty, not still holding the old one.
Handle LoadItemInto(ResourceRef& reference, ResType type, int32_t id)
{
    ResFile* file = FindResFile(type, id);
    // Loading before releasing keeps an item that the reference already holds from going
    // purgeable in between.
    Handle data = file ? LoadItem(file, type, id, true) : nullptr;
    ReleaseResourceRef(reference);
    if (data)
        reference = {file, data, type, id};
    return data;
}

void ReleaseResourceRef(ResourceRef& reference)
{
    if (reference.file)
        ReleaseItem(reference.file, reference.type, reference.id);
    // Emptying the reference makes a second release harmless, so one loaded item is not released
    // twice.
    reference = {};
}

// The record is freed automatically when no file holds the icon or loading raises. A returned
// record goes back through DisposeIcon, which also gives up the hold on the item.
IconRecord* LoadIcon(int32_t id)
{
    auto icon = std::make_unique<IconRecord>();
    if (!LoadItemInto(icon->item, iconType, id))
        return nullptr;
    return icon.release();
}

void DisposeIcon(IconRecord* icon)
{
    if (!icon)
        return;
    // The record contains the details needed for the release, so deleting it comes second.
    ReleaseResourceRef(icon->item);
    delete icon;
}

} // namespace URez
