#pragma once

#include <string>

class ProgramUnderTest;

// Clicks at points of the program's windows, found through the `windows` answer.

struct FramePoint
{
    int x = 0;
    int y = 0;
};

// The content origin of the visible window of that size, from the `windows` answer.
FramePoint WindowOrigin(ProgramUnderTest& program, int width, int height);
// A click at a point of a window's content whose origin is known.
std::string ClickIn(ProgramUnderTest& program, FramePoint origin, int x, int y);
// The centre of a tool's cell in the tools window: two columns of 24 x 16 cells, in tool order.
FramePoint ToolCell(int tool);
