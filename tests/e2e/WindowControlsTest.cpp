/*
 * Checks what the program reports about its windows' controls and that a click has taken full
 * effect by the time it is answered. Positions are not fixed in the test: the tools window is
 * found by its size in the "windows" answer, and clicks are placed relative to its origin.
 */
#include "tests/support/JsonText.h"
#include "tests/support/ProgramUnderTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The part of a state answer that lists the windows' controls.
std::string ControlsOf(const std::string& state)
{
    size_t start = state.find("\"controls\":[");
    EXPECT_NE(start, std::string::npos) << state;
    // Runs to the end of the answer, so the checks for absent names also cover whatever follows
    // the list.
    return start == std::string::npos ? std::string() : state.substr(start);
}

TEST(WindowControls, StateListsTheToolsAndPaletteButNotTheWhiteboard)
{
    ProgramUnderTest program;
    ASSERT_EQ(program.Request("idle"), "ok");
    std::string controls = ControlsOf(program.Request("state"));
    EXPECT_NE(controls.find("\"class\":\"CPaletteView\",\"rect\":[0,0,138,138]"), std::string::npos)
        << controls;
    EXPECT_NE(controls.find("\"class\":\"CToolsView\",\"rect\":[0,0,48,96]"), std::string::npos)
        << controls;
    EXPECT_EQ(controls.find("\"window\":\"Quillboard\""), std::string::npos) << controls;
    EXPECT_EQ(controls.find("CMyWBView"), std::string::npos) << controls;
}

// The tools window's content origin in the frame, from the `windows` answer.
std::pair<int, int> ToolsOrigin(ProgramUnderTest& program)
{
    std::string windows = program.Request("windows");
    // The size 48 x 224 identifies the window. The last brace before it opens that window's
    // object, so the first x and y read from there are its own.
    size_t end = windows.find(",\"w\":48,\"h\":224}");
    EXPECT_NE(end, std::string::npos) << windows;
    std::string window = windows.substr(windows.rfind('{', end));
    return {NumberField(window, "x").value_or(0), NumberField(window, "y").value_or(0)};
}

TEST(WindowControls, AClickIsHandledWholeBeforeItsAnswerSoNoIdleIsNeeded)
{
    ProgramUnderTest program;
    ASSERT_EQ(program.Request("idle"), "ok");
    auto [x, y] = ToolsOrigin(program);
    // The oval's cell (tool 3), then the line's (tool 5): two columns of 24 x 16 cells.
    for (auto [tool, cellX, cellY] : {std::tuple{3, 36, 24}, std::tuple{5, 36, 40}}) {
        // Counting from 0, tool 3 lies in row 1, column 1: its centre is 24 + 12 = 36 across and
        // 16 + 8 = 24 down. Tool 5 is one row lower, at 40.
        ASSERT_EQ(
            program.Request("click " + std::to_string(x + cellX) + " " + std::to_string(y + cellY)),
            "ok");
        std::string state = program.Request("state");
        EXPECT_EQ(NumberField(state, "tool"), tool) << state;
    }
}

} // namespace
