/*
 * Loads an icon by its identifier, draws it and releases it; an icon that is missing or has no
 * data draws nothing.
 */
#include "whiteboard/ResourceIcon.h"

#include "framework/data/UMemory.h"
#include "framework/data/URez.h"
#include "framework/graphics/UControlLook.h"

#include <memory>

void DrawResourceIcon(GraphicsContext* context, int32_t id, const Rect& rect, uint32_t alignment)
{
    std::unique_ptr<URez::IconRecord, decltype(&URez::DisposeIcon)> icon(URez::LoadIcon(id),
                                                                         &URez::DisposeIcon);
    if (!icon || !icon->item.data)
        return;
    Handle data = icon->item.data;
    IconResource resource{UMemory::LockHandle(data), UMemory::GetHandleSize(data)};
    try {
        UGraphics::DrawIconImage(resource, 0, context, rect, alignment);
    } catch (...) {
        // Unlocked on this path too, before the exception leaves and the icon's deleter runs.
        UMemory::UnlockHandle(data);
        throw;
    }
    UMemory::UnlockHandle(data);
}
