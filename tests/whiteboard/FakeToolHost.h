/*
 * Lets a test play the canvas for one tool: the test sets plain public fields, runs a gesture,
 * then reads back the lists and counters. Queries return those fields, while requests append to a
 * list or overwrite the last value. The timer only notes that it was started, so a test calls the
 * tool's Tick itself.
 */
#pragma once

#include "framework/graphics/UFontRecord.h"
#include "whiteboard/ToolHost.h"

#include <vector>

// A canvas stand-in for driving one tool: a real board image, settings the test sets, and a
// record of everything the tool asked of its canvas.
class FakeToolHost : public ToolHost
{
public:
    WhiteboardImage& Board() override { return board; }
    const DrawingSettings& Settings() const override { return settings; }
    bool IsButtonHeld() const override { return buttonHeld; }
    bool IsPointerInside() const override { return pointerInside; }
    void RedrawArea(const Rect& area) override { redraws.push_back(area); }
    void StartTimer(uint32_t period) override
    {
        timerRunning = true;
        timerPeriod = period;
        ++timerStarts;
    }
    void StopTimer() override { timerRunning = false; }
    void OperationDone(const DrawOp& op, const uint8_t*, uint32_t) override
    {
        operations.push_back(op);
    }
    // Counts refusals, not questions: with mayDraw false, a count of 0 shows that the tool never
    // asked.
    bool CheckDrawPrivilege() override
    {
        if (!mayDraw)
            ++refusals;
        return mayDraw;
    }
    void PickColour(const Colour& colour) override { pickedColours.push_back(colour); }
    void ShowCursor(int kind) override { cursor = kind; }
    void DescribeTextFont(FontDescription& description) override { description = textFont; }

    WhiteboardImage board;
    DrawingSettings settings;
    bool buttonHeld = false;
    bool pointerInside = true;
    bool mayDraw = true;
    std::vector<Rect> redraws;
    std::vector<DrawOp> operations;
    bool timerRunning = false;
    uint32_t timerPeriod = 0;
    int timerStarts = 0;
    int refusals = 0;
    std::vector<Colour> pickedColours;
    // Stays -1 until the tool asks for a cursor.
    int cursor = -1;
    FontDescription textFont;
};
