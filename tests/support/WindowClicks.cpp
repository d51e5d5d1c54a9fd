/*
 * Finds windows in the program's `windows` answer and turns points inside them into frame
 * coordinates for clicks.
 */
#include "tests/support/WindowClicks.h"

#include "tests/support/JsonText.h"
#include "tests/support/ProgramUnderTest.h"

#include <gtest/gtest.h>

FramePoint WindowOrigin(ProgramUnderTest& program, int width, int height)
{
    std::string windows = program.Request("windows");
    // Including the closing brace stops height 20 from matching 200, and requires the size to come
    // last in the object.
    std::string size = ",\"w\":" + std::to_string(width) + ",\"h\":" + std::to_string(height) + "}";
    size_t end = windows.find(size);
    EXPECT_NE(end, std::string::npos) << windows;
    size_t start = windows.rfind('{', end);
    std::string window = windows.substr(start, end - start);
    return {NumberField(window, "x").value_or(0), NumberField(window, "y").value_or(0)};
}

std::string ClickIn(ProgramUnderTest& program, FramePoint origin, int x, int y)
{
    return program.Request("click " + std::to_string(origin.x + x) + " " +
                           std::to_string(origin.y + y));
}

// Tool 5 is in column 1, row 2: (36, 40).
FramePoint ToolCell(int tool)
{
    return {(tool % 2) * 24 + 12, (tool / 2) * 16 + 8};
}
