#pragma once

#include "framework/views/CView.h"
#include "framework/views/ControlText.h"

// Box styles; any other style is a group frame with the title set into its top edge.
constexpr uint16_t boxStyle_Group = 0;
constexpr uint16_t boxStyle_SunkenPanel = 1;
constexpr uint16_t boxStyle_RaisedPanel = 2;
constexpr uint16_t boxStyle_EtchedFrame = 3;
constexpr uint16_t boxStyle_RaisedPanelToo = 4;

// A framed box: a bevelled panel, an etched frame or a titled group frame.
class CBoxView : public CView
{
public:
    CBoxView(CViewHandler* handler, const Rect& bounds);

    void Draw(GraphicsContext* context, const Rect& update, int16_t depth) override;

    virtual void SetTitle(const void* title, uint32_t length);
    virtual void SetFont(TextStyle* font);
    virtual void SetStyle(uint16_t style);

    uint16_t Style() const { return m_style; }
    std::string_view Title() const { return m_title.Text(); }

private:
    ControlText m_title;
    uint16_t m_style = boxStyle_Group;
};
