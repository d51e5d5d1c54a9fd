/*
 * Draws a picture resource centred in the view, decoding it again at each draw and releasing the
 * resource with the view.
 */
#include "framework/views/CPictureView.h"

#include "framework/views/PictureData.h"

CPictureView::CPictureView(CViewHandler* handler, const Rect& bounds) : CView(handler, bounds)
{
}

CPictureView::~CPictureView()
{
    URez::ReleaseResourceRef(picture);
}

void CPictureView::Draw(GraphicsContext* context, const Rect&, int16_t)
{
    if (!picture.data)
        return;
    // The handle stays locked while its bytes are in use, and both the normal and the exception
    // path unlock it.
    const uint8_t* bytes = UMemory::LockHandle(picture.data);
    try {
        if (auto map = PictureFromResource(bytes, UMemory::GetHandleSize(picture.data))) {
            Rect placed{0, 0, int32_t(map->width), map->height};
            UGraphics::AlignRect(placed, align_CentreHorizontally | align_CentreVertically,
                                 Bounds());
            UGraphics::CopyPixels(context, {placed.left, placed.top}, &*map, {0, 0},
                                  int32_t(map->width), map->height);
        }
    } catch (...) {
        UMemory::UnlockHandle(picture.data);
        throw;
    }
    UMemory::UnlockHandle(picture.data);
}
