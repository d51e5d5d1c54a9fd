/*
 * Drives the tool option dialogs through real mouse clicks and key presses on a whole desktop and
 * checks what reaches the canvas settings. A double-click on a tool opens its dialog, the test
 * edits fields or picks a cell, and OK either copies the values into the settings and hides the
 * dialog, or corrects a value, beeps and stays open. The text options differ in that a font can
 * also be described directly from the dialog's controls, with no OK. The number parser under the
 * fields is tested first, on its own.
 */
#include "tests/whiteboard/WhiteboardDesktop.h"

#include "framework/graphics/UFontRecord.h"
#include "framework/views/CCheckBoxView.h"
#include "framework/views/CMenuListView.h"
#include "whiteboard/CMyToolOptionsView.h"
#include "whiteboard/OptionDialogParts.h"

namespace {

using namespace OptionDialogParts;

TEST(NumberFieldTest, ReadsCNotation)
{
    const struct
    {
        // A leading 0x selects hexadecimal and a leading 0 octal, so "010" is 8 and "08" stops at
        // the 8, which is no octal digit, giving 0. Reading ends at the first character that
        // doesn't fit, and text without a number gives 0.
        const char* text;
        uint32_t value;
    } cases[] = {
        {"12", 12},   {"0x20", 32}, {"010", 8}, {"0X1f", 31}, {"", 0},     {"abc", 0},
        {"25px", 25}, {"08", 0},    {"  7", 7}, {"0x", 0},    {"-1", ~0u}, {"99999999999", ~0u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadUnsigned(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(ReadSigned("-5"), -5);
    // 4294967306 is 2^32 + 10, so cutting it to 32 bits would give a plausible 10; saturating
    // keeps it out of range, where a range test can catch it.
    EXPECT_EQ(ReadSigned("4294967306"), INT32_MAX) << "no wrapping into the valid range";
    EXPECT_EQ(ReadUnsigned(std::string(63, '0') + "9"), 0u) << "only 63 characters count";
}

class OptionDialogsTest : public WhiteboardDesktop
{
protected:
    WhiteboardWindows& Windows() { return *App().windows; }
    CMyToolsWindow& Tools() { return Windows().Tools(); }
    void DoubleClickTool(int32_t tool)
    {
        // Tools stand two to a row in cells 24 wide and 16 high, and the click goes to the middle
        // of one: tool 5 is hit at (36, 40).
        DoubleClickAt(Tools(), 12 + 24 * (tool % 2), 8 + 16 * (tool / 2));
    }
    // The OK buttons stand 80 to 10 pixels in from the right, 36 to 10 up from the bottom.
    void ClickOk(CWindow& dialog)
    {
        // Only the size of the bounds matters here, as the click position is relative to the
        // dialog; 45 and 23 are the midpoints of the two spans.
        Rect bounds = UWindow::GetBounds(dialog.NativeWindow());
        ClickAt(dialog, bounds.right - bounds.left - 45, bounds.bottom - bounds.top - 23);
    }
    bool Shown(CWindow& dialog) { return UWindow::IsVisible(dialog.NativeWindow()); }
};

TEST_F(OptionDialogsTest, SprayOkAppliesAFlowWrittenInHexadecimal)
{
    DoubleClickTool(tool_Spray);
    CMySprayOptionsWindow& spray = Windows().SprayOptions();
    SetFieldText(spray.FlowField(), "0x20");
    SetFieldText(spray.RadiusField(), "7");
    ClickOk(spray);

    EXPECT_FALSE(Shown(spray));
    EXPECT_EQ(Canvas().Settings().sprayFlow, 32);
    EXPECT_EQ(Canvas().Settings().sprayRadius, 7);
}

TEST_F(OptionDialogsTest, SprayValuesOutOfRangeAreCorrectedWithABeepAndNothingApplies)
{
    DoubleClickTool(tool_Spray);
    CMySprayOptionsWindow& spray = Windows().SprayOptions();
    EXPECT_EQ(FieldText(spray.RadiusField()), "10");
    SetFieldText(spray.RadiusField(), "300");
    SetFieldText(spray.FlowField(), "0");
    unsigned beeps = Screen().BeepCount();

    // Each OK stops at the first bad field, so the radius of 300 survives this click and is
    // corrected only by the next one. The third click finds both values valid and applies them.
    ClickOk(spray);
    EXPECT_EQ(FieldText(spray.FlowField()), "1") << "the flow is tested first";
    EXPECT_EQ(FieldText(spray.RadiusField()), "300");
    ClickOk(spray);
    EXPECT_EQ(FieldText(spray.RadiusField()), "255");

    EXPECT_EQ(Screen().BeepCount(), beeps + 2);
    EXPECT_TRUE(Shown(spray));
    EXPECT_EQ(Canvas().Settings().sprayRadius, 10);
    ClickOk(spray);
    EXPECT_FALSE(Shown(spray));
    EXPECT_EQ(Canvas().Settings().sprayRadius, 255);
    EXPECT_EQ(Canvas().Settings().sprayFlow, 1);
}

TEST_F(OptionDialogsTest, TypedTextReplacesTheSelectedRadius)
{
    DoubleClickTool(tool_Spray);
    // The opened dialog has the whole radius selected, so "4" replaces the "10" and "2" is added
    // after it.
    Key("4");
    Key("2");
    EXPECT_EQ(FieldText(Windows().SprayOptions().RadiusField()), "42");
    EXPECT_EQ(FieldText(Windows().SprayOptions().FlowField()), "10");
}

TEST_F(OptionDialogsTest, DoubleClickOnTheThirdStampOfTheSecondRowChoosesShapeEight)
{
    DoubleClickTool(tool_Brush);
    CMyToolOptionsWindow& brushes = Windows().BrushShapes();
    // The chooser's top-left is (20, 46); cells are 35 apart.
    DoubleClickAt(brushes, 20 + 2 * 35 + 17, 46 + 35 + 17);

    // Six stamps fill a row, so row 1, column 2 is 6 + 2 = 8.
    EXPECT_EQ(brushes.SelectedShape(), 8);
    EXPECT_FALSE(Shown(brushes));
    EXPECT_EQ(Canvas().Settings().brushShape, 8);
}

TEST_F(OptionDialogsTest, ChooserIgnoresPressesOutsideItsCells)
{
    DoubleClickTool(tool_Brush);
    CMyToolOptionsWindow& brushes = Windows().BrushShapes();
    ClickAt(brushes, 20 + 5 * 35 + 10, 46 + 35 + 10);
    EXPECT_EQ(brushes.SelectedShape(), 11);
    // Six cells of 35 end at x = 230, and this press at 232 lies just past them; unchecked, it
    // would count as column 6 and select another shape.
    ClickAt(brushes, 20 + 212, 46 + 10);
    EXPECT_EQ(brushes.SelectedShape(), 11);
    EXPECT_EQ(Canvas().Settings().brushShape, 0) << "nothing applies before OK";
    ClickOk(brushes);
    EXPECT_EQ(Canvas().Settings().brushShape, 11);
}

TEST_F(OptionDialogsTest, TextOptionsDescribeTheChosenFaceSizeAndStyles)
{
    CMyTextOptionsWindow& text = Windows().TextOptions();
    FontDescription font;
    ASSERT_TRUE(text.Describe(font));
    EXPECT_EQ(font.face.FaceName(), "Courier");
    EXPECT_EQ(font.size, 12);
    EXPECT_EQ(font.style, 0u);

    SetFieldText(text.SizeField(), "010");
    // The face menu starts on item 1, which has to be deselected by hand before item 3 is chosen.
    text.FaceMenu().SetItemSelected(1, false);
    text.FaceMenu().SetItemSelected(3, true);
    text.StyleBox(0).SetValue(1);
    text.StyleBox(3).SetValue(1);
    ASSERT_TRUE(text.Describe(font));
    EXPECT_EQ(font.face.FaceName(), "Times");
    EXPECT_EQ(font.size, 8);
    // Boxes 0 and 3 set bits 0 and 3: 1 + 8 = 9.
    EXPECT_EQ(font.style, 0x09u);
}

TEST_F(OptionDialogsTest, TextSizeOutOfRangeIsCorrectedAndOkBeepsAndStaysOpen)
{
    DoubleClickTool(tool_Text);
    CMyTextOptionsWindow& text = Windows().TextOptions();
    SetFieldText(text.SizeField(), "0");
    unsigned beeps = Screen().BeepCount();
    ClickOk(text);
    EXPECT_EQ(FieldText(text.SizeField()), "1");
    EXPECT_EQ(Screen().BeepCount(), beeps + 1);
    EXPECT_TRUE(Shown(text));

    SetFieldText(text.SizeField(), "256");
    FontDescription font;
    // A false result still writes the nearest bound into the field, so the OK that follows finds
    // 255 and closes.
    EXPECT_FALSE(text.Describe(font));
    EXPECT_EQ(FieldText(text.SizeField()), "255");
    ClickOk(text);
    EXPECT_FALSE(Shown(text));
}

// Text committed while the size is out of range takes the corrected size, and the message
// read afterwards agrees.
TEST_F(OptionDialogsTest, CommittingWithASizeOutOfRangeUsesTheNearerBound)
{
    SetFieldText(Windows().TextOptions().SizeField(), "1000");
    FontDescription font;
    Windows().DescribeTextFont(font);
    EXPECT_EQ(font.size, 255);
    EXPECT_EQ(FieldText(Windows().TextOptions().SizeField()), "255");
}

} // namespace
