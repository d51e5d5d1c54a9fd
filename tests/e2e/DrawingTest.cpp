#include "tests/support/GroupCopies.h"
#include "tests/support/JsonText.h"
#include "tests/support/WindowClicks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

namespace {

// A field of the state's drawing settings, which follow the lists of entries and links: a
// number, or a text with its quotes.
std::string Field(const std::string& state, const std::string& key)
{
    std::string settings = state.substr(std::min(state.find("\"tool\":"), state.size()));
    size_t start = settings.find("\"" + key + "\":");
    if (start == std::string::npos)
        return std::string();
    start += key.size() + 3;
    size_t end = settings[start] == '"' ? settings.find('"', start + 1) + 1
                                        : settings.find_first_of(",}", start);
    return settings.substr(start, end - start);
}

// The centre of a palette swatch: rows of nine, 15 pixels apart, 3 in from the edge.
FramePoint Swatch(int index)
{
    return {3 + (index % 9) * 15 + 7, 3 + (index / 9) * 15 + 7};
}

TEST(Drawing, ToolsAndColoursChosenByClickingDrawOnTheBoard)
{
    ProgramUnderTest program;
    ASSERT_EQ(program.Request("idle"), "ok");
    FramePoint tools = WindowOrigin(program, 48, 224);
    FramePoint palette = WindowOrigin(program, 138, 138);

    FramePoint rectangle = ToolCell(2);
    ASSERT_EQ(ClickIn(program, tools, rectangle.x, rectangle.y), "ok");
    ASSERT_EQ(ClickIn(program, tools, 36, 112), "ok"); // the fill-mode strip's "fill"
    FramePoint swatch = Swatch(45);
    ASSERT_EQ(ClickIn(program, palette, swatch.x, swatch.y), "ok");
    ASSERT_EQ(program.Request("idle"), "ok");
    std::string state = program.Request("state");
    EXPECT_EQ(Field(state, "tool"), "2");
    EXPECT_EQ(Field(state, "fillMode"), "1");
    std::string colour = Field(state, "colour");
    ASSERT_EQ(colour.size(), 8u) << state;
    colour = colour.substr(1, 6);
    EXPECT_NE(colour, "000000");

    ASSERT_EQ(program.Request("drag @Quillboard 50 50 150 120"), "ok");
    ASSERT_EQ(program.Request("idle"), "ok");
    EXPECT_EQ(program.Request("pixel 100 85"), "ok " + colour);
    EXPECT_EQ(program.Request("pixel 149 119"), "ok " + colour);
    EXPECT_EQ(program.Request("pixel 40 40"), "ok FFFFFF");
    EXPECT_EQ(program.Request("pixel 160 130"), "ok FFFFFF");

    // The pencil with the widest pen, in black.
    FramePoint pencil = ToolCell(0);
    ASSERT_EQ(ClickIn(program, tools, pencil.x, pencil.y), "ok");
    ASSERT_EQ(ClickIn(program, tools, 24, 128 + 5 * 16 + 8), "ok");
    FramePoint black = Swatch(1);
    ASSERT_EQ(ClickIn(program, palette, black.x, black.y), "ok");
    // Clicks reach the application as hits through the queue; let them land before drawing.
    ASSERT_EQ(program.Request("idle"), "ok");
    ASSERT_EQ(program.Request("drag @Quillboard 20 300 380 300 20"), "ok");
    ASSERT_EQ(program.Request("idle"), "ok");
    state = program.Request("state");
    EXPECT_EQ(Field(state, "penIndex"), "5");
    EXPECT_EQ(program.Request("pixel 200 300"), "ok " + Field(state, "colour").substr(1, 6));
    EXPECT_EQ(program.Request("pixel 200 320"), "ok FFFFFF");

    std::string path = "/tmp/quillboard-canvas-" + std::to_string(getpid()) + ".png";
    ASSERT_EQ(program.Request("snapshot-canvas " + path), "ok");
    std::ifstream png(path, std::ios::binary);
    char signature[8] = {};
    png.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::remove(path.c_str());
}

TEST(Drawing, GuestsPencilStrokeReachesTheWholeGroup)
{
    CopyGroup group(3);
    ASSERT_TRUE(group.Formed());
    ProgramUnderTest& drawer = group.Copy(1);
    // A long stroke: more points than one message carries, so it travels in several.
    ASSERT_EQ(drawer.Request("drag @Quillboard 30 30 370 370 60"), "ok");
    EXPECT_TRUE(group.BoardsAgree());
    EXPECT_NE(group.Copy(2).Request("pixel 200 200"), "ok FFFFFF");
}

// Every stroke and shape whose receivers draw what the sender drew (rectangles and ovals are
// the exception, drawn one pixel larger): wide pens, the eraser over ink, framed and filled
// polygons, thick and snapped lines and brush stamps.
TEST(Drawing, StrokesPolygonsLinesAndBrushGiveTheSameBoardOnEveryCopy)
{
    CopyGroup group(3);
    ASSERT_TRUE(group.Formed());
    ProgramUnderTest& drawer = group.Copy(1);
    const char* steps[] = {
        "click @Quillboard 5 5", // a dot, and the board takes the keys
        "key 6",
        "drag @Quillboard 20 20 380 70 25",
        "key E",
        "drag @Quillboard 30 45 370 40 20",
        "key Y",
        "key 5",
        "click @Quillboard 40 100",
        "click @Quillboard 180 110",
        "click @Quillboard 120 190",
        "dclick @Quillboard 60 170",
        "key `",
        "click @Quillboard 220 100",
        "click @Quillboard 380 130",
        "dclick @Quillboard 300 200",
        "key L",
        "key 6",
        "drag @Quillboard 30 300 350 210 5",
        "key 3",
        "drag @Quillboard 40 230 200 260 5 shift",
        "key B",
        "drag @Quillboard 100 350 300 390 8",
    };
    for (const char* step : steps)
        ASSERT_EQ(drawer.Request(step), "ok") << step;
    EXPECT_TRUE(group.BoardsAgree());
    EXPECT_NE(group.Copy(2).Request("pixel 200 370"), "ok FFFFFF");
}

} // namespace
