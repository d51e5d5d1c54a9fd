#pragma once

#include "whiteboard/DrawOp.h"
#include "whiteboard/DrawingSettings.h"
#include "whiteboard/WhiteboardImage.h"

#include <cstdint>

struct FontDescription;

// What a drawing tool needs from the canvas it works on. All points and rectangles are in
// canvas coordinates, which are the board image's.
class ToolHost
{
public:
    virtual ~ToolHost() = default;

    virtual WhiteboardImage& Board() = 0;
    virtual const DrawingSettings& Settings() const = 0;
    // Whether a mouse button is held down over the canvas, and whether the pointer is over it.
    virtual bool IsButtonHeld() const = 0;
    virtual bool IsPointerInside() const = 0;
    // The area must be shown again from the board image, with the feedback over it.
    virtual void RedrawArea(const Rect& area) = 0;
    // The canvas timer: restarts with the period, repeating; ticks reach the current tool.
    virtual void StartTimer(uint32_t periodMilliseconds) = 0;
    virtual void StopTimer() = 0;
    // Hands a finished operation to the application for sending; extra carries a text
    // block's text.
    virtual void OperationDone(const DrawOp& op, const uint8_t* extra = nullptr,
                               uint32_t extraLength = 0) = 0;
    // Whether the local user may draw; when not, the refusal has been shown to the user.
    virtual bool CheckDrawPrivilege() = 0;
    // The eyedropper took a colour from the board.
    virtual void PickColour(const Colour& colour) = 0;
    // The pointer's cursor while it is over the canvas.
    virtual void ShowCursor(int kind) = 0;
    // The font of the text options, for committing text.
    virtual void DescribeTextFont(FontDescription& description) = 0;
};
