#pragma once

#include "whiteboard/CanvasTool.h"

// The eyedropper: while the button is held, the board's colour under the pointer goes to the
// palette, which makes its nearest entry the drawing colour. Nothing is drawn or sent; the
// release only lets the local user's entry take the colour.
class EyedropperTool : public CanvasTool
{
public:
    explicit EyedropperTool(ToolHost& host) : CanvasTool(host) {}

    void Press(Point point, uint16_t modifiers) override;
    void Drag(Point point, uint16_t modifiers) override;
    void Release(Point point) override;

private:
    void Pick(Point point);

    bool m_tracking = false;
};
