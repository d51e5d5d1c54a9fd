#pragma once

#include "tests/support/ProgramUnderTest.h"

#include <memory>
#include <string>
#include <vector>

// Copies of the program on loopback addresses of their own, the first hosting the others.
class CopyGroup
{
public:
    // Starts count copies and connects every one after the first to it; check Formed().
    explicit CopyGroup(int count);

    // Whether every guest has been greeted and named within ten seconds.
    bool Formed() const { return m_formed; }
    ProgramUnderTest& Host() { return *m_copies.front(); }
    ProgramUnderTest& Copy(size_t index) { return *m_copies[index]; }
    // The board hash before anything was drawn.
    const std::string& BlankHash() const { return m_blank; }
    // Whether, within ten seconds, every copy shows the same board and it is not the blank one.
    bool BoardsAgree();

private:
    std::vector<std::unique_ptr<ProgramUnderTest>> m_copies;
    std::string m_blank;
    bool m_formed = false;
};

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
