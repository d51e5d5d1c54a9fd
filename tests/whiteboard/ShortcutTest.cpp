/*
 * Sends key presses to a running whiteboard desktop and checks what the canvas holds afterwards:
 * tool, pen index and fill mode. Several tests also read the tools window's strips, since a
 * shortcut has to move the visible selection along with the canvas state. The remaining tests
 * cover when a key is ignored: while the button is held, while a polygon is open, or with Control
 * down.
 */
#include "tests/whiteboard/WhiteboardDesktop.h"

#include "whiteboard/CToolsView.h"

namespace {

class ShortcutTest : public WhiteboardDesktop
{
protected:
    CMyWBWindow& Board() { return App().windows->Whiteboard(); }
    int32_t StripSelection(uint32_t strip) { return App().windows->Tools().Selection(strip); }
};

// The tools form a ring of twelve, so eleven steps from the pencil reach the last and the twelfth
// wraps round.
TEST_F(ShortcutTest, ElevenSpacesFromThePencilReachTheFillToolAndOneMoreReturns)
{
    for (int press = 0; press < 11; ++press)
        Key("Space");
    EXPECT_EQ(Canvas().GetTool(), tool_Fill);
    EXPECT_EQ(StripSelection(strip_Tools), tool_Fill);

    Key("Space");
    EXPECT_EQ(Canvas().GetTool(), tool_Pencil);
    EXPECT_EQ(StripSelection(strip_Tools), tool_Pencil);
}

TEST_F(ShortcutTest, LettersChooseTheirToolsInEitherCase)
{
    const struct
    {
        const char* key;
        int32_t tool;
    } cases[] = {{"e", tool_Eraser}, {"R", tool_Rectangle},  {"o", tool_Oval},  {"Y", tool_Polygon},
                 {"l", tool_Line},   {"S", tool_Spray},      {"b", tool_Brush}, {"T", tool_Text},
                 {"m", tool_Select}, {"I", tool_Eyedropper}, {"k", tool_Fill},  {"p", tool_Pencil}};
    // The cases run in sequence on one canvas. The pencil comes last, which is why the unknown
    // letter below is expected to leave the pencil chosen.
    for (const auto& test : cases) {
        Key(test.key);
        EXPECT_EQ(Canvas().GetTool(), test.tool) << test.key;
        EXPECT_EQ(StripSelection(strip_Tools), test.tool) << test.key;
    }
    // A letter that is no shortcut changes nothing.
    Key("q");
    EXPECT_EQ(Canvas().GetTool(), tool_Pencil);
}

TEST_F(ShortcutTest, DigitsChooseThePenAndTheBackQuoteTogglesTheFillMode)
{
    Key("6");
    EXPECT_EQ(Canvas().GetPenIndex(), 5);
    EXPECT_EQ(StripSelection(strip_Pen), 5);
    Key("2");
    EXPECT_EQ(Canvas().GetPenIndex(), 1);
    // Digits are one above the pen index and there are six pens, so 7 is out of range and leaves
    // index 1 from the key before.
    Key("7");
    EXPECT_EQ(Canvas().GetPenIndex(), 1);

    Key("`");
    EXPECT_EQ(Canvas().GetFillMode(), 1);
    EXPECT_EQ(StripSelection(strip_FillMode), 1);
    Key("~");
    EXPECT_EQ(Canvas().GetFillMode(), 0);
    EXPECT_EQ(StripSelection(strip_FillMode), 0);
}

TEST_F(ShortcutTest, LettersWaitForTheButtonButDigitsDoNot)
{
    // The button stays down across the four keys: R and Space are dropped, while 4 sets pen index
    // 3 and the back quote turns filling on.
    Press(Board(), 100, 100);
    Key("R");
    Key("Space");
    Key("4");
    Key("`");
    EXPECT_EQ(Canvas().GetTool(), tool_Pencil);
    EXPECT_EQ(Canvas().GetPenIndex(), 3);
    EXPECT_EQ(Canvas().GetFillMode(), 1);
    Release(Board(), 100, 100);
}

TEST_F(ShortcutTest, DigitsAndBackQuoteWaitWhileAPolygonIsInProgress)
{
    Key("Y");
    // One click leaves the polygon open with its first vertex placed.
    ClickAt(Board(), 50, 50);
    Key("5");
    Key("`");
    EXPECT_EQ(Canvas().GetPenIndex(), 0);
    EXPECT_EQ(Canvas().GetFillMode(), 0);
}

TEST_F(ShortcutTest, ControlDigitsStillChooseThePenButControlLettersNoTool)
{
    Key("3", modifier_Control);
    Key("r", modifier_Control);
    EXPECT_EQ(Canvas().GetPenIndex(), 2);
    EXPECT_EQ(Canvas().GetTool(), tool_Pencil);
}

TEST_F(ShortcutTest, ControlZAndControlVWithoutAPictureOnTheClipboardBeep)
{
    // Beeps are counted from here, so earlier ones do not matter.
    unsigned beeps = Screen().BeepCount();
    Key("z", modifier_Control);
    EXPECT_EQ(Screen().BeepCount(), beeps + 1);

    Key("v", modifier_Control);
    EXPECT_EQ(Screen().BeepCount(), beeps + 2);
    EXPECT_TRUE(App().errors.empty());
    EXPECT_EQ(Canvas().GetTool(), tool_Pencil);
}

} // namespace
