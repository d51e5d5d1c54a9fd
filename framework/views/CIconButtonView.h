#pragma once

#include "framework/data/URez.h"
#include "framework/views/CTrackingControl.h"
#include "framework/views/ControlText.h"

// A button that shows an icon and a title. Released with the pointer inside, it reports type
// 1 with the mouse button as part and the modifiers as extra.
class CIconButtonView : public CTrackingControl
{
public:
    CIconButtonView(CViewHandler* handler, const Rect& bounds);
    ~CIconButtonView() override;

    void Draw(GraphicsContext* context, const Rect& update, int16_t depth) override;

    virtual void SetTitle(const void* title, uint32_t length);
    virtual void SetFont(TextStyle* font);
    // The icon button look's layout flags: icon left of the title, or in a square above it.
    virtual void SetStyle(uint16_t style);

    uint16_t Style() const { return m_style; }
    std::string_view Title() const { return m_title.Text(); }

    // The application loads the icon straight into this reference (then calls Refresh); the
    // button releases it when it goes.
    URez::ResourceRef icon;

protected:
    void Released(const MouseEvent& event) override;

private:
    ControlText m_title;
    uint16_t m_style = 2;
};
