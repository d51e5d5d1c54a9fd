#include "framework/data/SError.h"
#include "framework/window/UWindow.h"

// Inter-window drag and drop does not exist on this platform. Callers ask IsDragAvailable
// first; the operations that would start or build a drag say they are not provided.
namespace UWindow {

namespace {
[[noreturn]] void NotProvided()
{
    ThrowError(ErrorClass::Program, ErrorId::NotImplemented);
}
} // namespace

bool IsDragAvailable()
{
    return false;
}

uint32_t CountDragItems(void*)
{
    return 0;
}

uint32_t GetDragItemReference(void*, uint32_t)
{
    return 0;
}

uint32_t CountDragFlavours(void*, uint32_t)
{
    return 0;
}

void* NewDrag()
{
    NotProvided();
}

void TrackDrag(void*)
{
    NotProvided();
}

void AddDragFlavour(void*, uint32_t, uint32_t, const void*, uint32_t)
{
    NotProvided();
}

void DisposeDrag(void*)
{
}

void ShowDragHilite(void*, const Rect&)
{
}

void HideDragHilite(void*)
{
}

} // namespace UWindow
