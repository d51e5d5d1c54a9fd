/*
 * Follows a text box through the text tool: dragged out, edited, then committed by a press outside
 * or by an explicit finish. Typing stays in the tool's own text, and the commit is what draws on
 * the board and hands over an operation. That operation has the box but is encoded here together
 * with the font and the characters, which the test passes separately, before a receiver decodes
 * and draws it.
 */
#include "whiteboard/TextTool.h"

#include "framework/graphics/UFontRecord.h"
#include "framework/views/UTextEdit.h"
#include "framework/window/UKeyboard.h"
#include "tests/whiteboard/FakeToolHost.h"
#include "tests/whiteboard/ToolTestSupport.h"
#include "whiteboard/DrawOpApply.h"
#include "whiteboard/DrawOpCodec.h"

#include <gtest/gtest.h>

namespace {

using namespace ToolTestSupport;

class TextToolTest : public ::testing::Test
{
protected:
    TextToolTest()
    {
        // The font name is a length byte followed by seven characters. The literal is split
        // because a hex escape takes in as many hex digits as follow, and the C of the name is
        // one.
        uint8_t courier[] = "\x07"
                            "Courier";
        host.textFont.face = FontIdentifier(courier);
        host.textFont.size = 14;
    }

    void Type(const std::string& text)
    {
        // The step through uint8_t keeps a character above 127 from being sign-extended in the
        // 16-bit key field.
        for (char c : text)
            tool.KeyDown(KeyEvent{0, uint16_t(uint8_t(c)), 0, 0});
    }
    // The text message as a receiver decodes it, with the font of the text options.
    ReceivedOp Sent(size_t index, const std::string& text)
    {
        DrawOpCodec::Payload payload;
        DrawOpCodec::EncodeText(host.operations[index], DrawOpCodec::MessageFont(host.textFont),
                                reinterpret_cast<const uint8_t*>(text.data()),
                                uint32_t(text.size()), payload);
        ReceivedOp op;
        EXPECT_EQ(DrawOpCodec::Decode(tool_Text, payload.bytes, payload.length, op),
                  DrawOpCodec::DecodeResult::Decoded);
        return op;
    }

    // Declared before the tool, which is built from a reference to it; members are destroyed in
    // reverse order, so the host also outlives the tool.
    FakeToolHost host;
    TextTool tool{host};
};

TEST_F(TextToolTest, BoxesOfAreaBelowFiveAreDroppedAndFiveStartsEditing)
{
    // Both corner pixels count, so this box is 2 by 2 with area 4 and is dropped. The second is 1
    // by 5 with area 5, the smallest that opens for editing.
    Drag(tool, host, {{10, 10}, {11, 11}});
    EXPECT_EQ(tool.Box().box, (Rect{10, 10, 12, 12}));
    EXPECT_EQ(tool.Box().state, TextTool::state_Idle);

    Drag(tool, host, {{50, 50}, {50, 54}});
    EXPECT_EQ(tool.Box().box, (Rect{50, 50, 51, 55}));
    EXPECT_EQ(tool.Box().state, TextTool::state_Editing);
    EXPECT_TRUE(host.timerRunning);
    EXPECT_EQ(host.timerPeriod, UMouse::GetCaretTime());
    EXPECT_TRUE(host.operations.empty());
}

TEST_F(TextToolTest, TypedTextIsCommittedByAPressOutsideAndReceiversDrawTheSame)
{
    host.settings.colour = {0x8080, 0, 0x8080};
    Drag(tool, host, {{20, 30}, {220, 130}});
    Type("Hello board");
    EXPECT_EQ(tool.Text(), "Hello board");
    EXPECT_EQ(BoardPixels(host.board).InkBounds(), Rect{}) << "typing draws over the board only";

    // The button is held and not released here, so this one press both commits the old box and
    // leaves a new one in its dragging state.
    host.buttonHeld = true;
    tool.Press({300, 300}, 0);

    ASSERT_EQ(host.operations.size(), 1u);
    EXPECT_EQ(host.operations[0].code, tool_Text);
    EXPECT_EQ(host.operations[0].data.textBox.box, (Rect{20, 30, 221, 131}));
    Rect ink = BoardPixels(host.board).InkBounds();
    EXPECT_FALSE(ink.right <= ink.left);
    EXPECT_GE(ink.top, 32) << "the top two rows of the box stay clear";
    EXPECT_EQ(tool.Box().state, TextTool::state_Dragging) << "the press starts the next box";

    WhiteboardImage receiver;
    DrawOpApply::Apply(receiver, Sent(0, "Hello board"));
    EXPECT_EQ(BoardPixels(receiver), BoardPixels(host.board));
}

TEST_F(TextToolTest, AnEmptyCommitSendsTextOfLengthZeroAndDrawsNothing)
{
    // A box opened and never typed in still produces an operation when finished; the receiver gets
    // a text of length zero.
    Drag(tool, host, {{20, 30}, {120, 80}});
    tool.Finish();

    ASSERT_EQ(host.operations.size(), 1u);
    EXPECT_EQ(Sent(0, "").textLength, 0u);
    EXPECT_EQ(BoardPixels(host.board).InkBounds(), Rect{});
    EXPECT_FALSE(tool.IsEditing());
    EXPECT_FALSE(host.timerRunning);
}

TEST_F(TextToolTest, TextBeyond254CharactersIsCut)
{
    Drag(tool, host, {{0, 0}, {399, 399}});
    Type(std::string(300, 'x'));
    EXPECT_EQ(tool.Text().size(), TextTool::maximumText);
}

TEST_F(TextToolTest, PressesInsideTheBoxGoToTheTextAndCommitNothing)
{
    Drag(tool, host, {{20, 30}, {220, 130}});
    Type("abc");
    // A path of one point is a plain click. It lands just inside the box's left edge, so the next
    // character goes in before the existing three.
    Drag(tool, host, {{21, 35}});
    Type("X");
    EXPECT_TRUE(tool.IsEditing());
    EXPECT_TRUE(host.operations.empty());
    EXPECT_EQ(tool.Text(), "Xabc") << "the click put the caret before the first character";
}

TEST_F(TextToolTest, WithoutTheDrawPrivilegeNoBoxStarts)
{
    host.mayDraw = false;
    Drag(tool, host, {{20, 30}, {220, 130}});
    EXPECT_EQ(host.refusals, 1);
    EXPECT_EQ(tool.Box().state, TextTool::state_Idle);
}

} // namespace
