#pragma once

#include "framework/data/URez.h"
#include "framework/views/CView.h"

// An "ICON" from the resource file, drawn centred in the bounds.
class CIconView : public CView
{
public:
    CIconView(CViewHandler* handler, const Rect& bounds);
    ~CIconView() override;

    void Draw(GraphicsContext* context, const Rect& update, int16_t depth) override;

    // Takes the icon record over, disposing of the one held before.
    virtual void SetIcon(URez::IconRecord* icon);
    // Loads the icon with that number; a missing one leaves the view empty.
    void SetIconID(int32_t id);

    URez::IconRecord* Icon() const { return m_icon; }

private:
    URez::IconRecord* m_icon = nullptr;
};
