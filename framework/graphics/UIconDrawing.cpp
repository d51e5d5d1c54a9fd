/*
 * Draws icons by handing their raw data to DrawIconImage. DrawIconByID loads a record and passes
 * it to DrawIcon, which locks the data for the length of the drawing; a null record or null data
 * becomes an empty IconResource with the same rectangle and alignment.
 */
#include "framework/graphics/UIconDrawing.h"

#include "framework/data/UMemory.h"
#include "framework/graphics/UControlLookIconDrawing.h"

#include <memory>

namespace URez {

void DrawIcon(const IconRecord* icon, GraphicsContext* context, const Rect& rect,
              uint32_t alignment, uint32_t options)
{
    Handle data = icon ? icon->item.data : nullptr;
    if (!data) {
        UGraphics::DrawIconImage(IconResource{}, 0, context, rect, alignment, options);
        return;
    }
    // Unlocked on every way out, errors of the drawing included.
    std::unique_ptr<HandleBlock, decltype(&UMemory::UnlockHandle)> lock(data,
                                                                        &UMemory::UnlockHandle);
    IconResource resource{UMemory::LockHandle(data), UMemory::GetHandleSize(data)};
    UGraphics::DrawIconImage(resource, 0, context, rect, alignment, options);
}

void DrawIconByID(int32_t id, GraphicsContext* context, const Rect& rect, uint32_t alignment,
                  uint32_t options)
{
    // A null result goes on to DrawIcon as it is, and unique_ptr does not call DisposeIcon for it.
    std::unique_ptr<IconRecord, decltype(&DisposeIcon)> icon(LoadIcon(id), &DisposeIcon);
    DrawIcon(icon.get(), context, rect, alignment, options);
}

} // namespace URez
