#pragma once

#include "framework/data/URez.h"
#include "framework/views/CView.h"

// A "PIXM" picture from the resource file, drawn centred in the bounds at its natural size.
// Nothing is drawn for a missing or damaged picture.
class CPictureView : public CView
{
public:
    CPictureView(CViewHandler* handler, const Rect& bounds);
    ~CPictureView() override;

    void Draw(GraphicsContext* context, const Rect& update, int16_t depth) override;

    // The application loads the picture straight into this reference (then calls Refresh);
    // the view releases it when it goes.
    URez::ResourceRef picture;
};
