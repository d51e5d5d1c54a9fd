#pragma once

#include "framework/views/CTrackingControl.h"
#include "framework/views/ControlText.h"

// A check box, or a radio button when its group link is set: the links lead from box to box of
// one group and back to the first (a chain ending in none works too). Both report type 3 when
// the user changes their value.
class CCheckBoxView : public CTrackingControl
{
public:
    static constexpr int32_t markSize = 12;

    CCheckBoxView(CViewHandler* handler, const Rect& bounds);

    void Draw(GraphicsContext* context, const Rect& update, int16_t depth) override;

    virtual void SetTitle(const void* title, uint32_t length);
    virtual void SetFont(TextStyle* font);
    // 1 draws a radio button, anything else a check box.
    virtual void SetStyle(uint8_t style);
    virtual void SetValue(uint8_t value);
    // Redraws the 12 by 12 mark square only.
    virtual void RefreshMark();

    uint8_t Value() const { return m_value; }
    uint8_t Style() const { return m_style; }
    std::string_view Title() const { return m_title.Text(); }
    Rect MarkRect() const;

    // The next box of the radio group; none for a plain check box.
    CCheckBoxView* groupLink = nullptr;
    // Whether a click on a plain check box changes its value.
    bool toggles = true;

protected:
    void RefreshHighlight() override;
    void Released(const MouseEvent& event) override;

private:
    ControlText m_title;
    uint8_t m_style = 0;
    uint8_t m_value = 0;
};
