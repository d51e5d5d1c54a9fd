// The program on a private X server exchanges pictures with another X client through the
// CLIPBOARD selection as image/png: what it copies, xclip reads; what xclip offers, it pastes.

#include "platform/raster/PngReader.h"
#include "platform/raster/PngWriter.h"
#include "tests/support/ProgramUnderTest.h"
#include "tests/support/WindowClicks.h"
#include "tests/support/WirePeer.h"
#include "tests/x11/PrivateDisplayFixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

class PictureClipboardOnDisplay : public PrivateDisplayFixture
{
protected:
    PictureClipboardOnDisplay()
        : PrivateDisplayFixture("xclip", "no other client can use the clipboard")
    {
    }

    void SetUpOnDisplay() override
    {
        program = std::make_unique<ProgramUnderTest>(
            ProgramUnderTest::OnDisplay{server->DisplayName()},
            std::vector<std::string>{"--listen-address", UniqueLoopbackAddress(2)});
        ASSERT_EQ(program->Request("idle"), "ok");
    }

    // The cell's position is relative to the tool window, so that window's origin is looked up
    // first. A failed ASSERT here ends this helper but not the test that called it.
    void ChooseTool(int tool)
    {
        FramePoint cell = ToolCell(tool);
        ASSERT_EQ(ClickIn(*program, WindowOrigin(*program, 48, 224), cell.x, cell.y), "ok");
    }

    std::unique_ptr<ProgramUnderTest> program;
};

TEST_F(PictureClipboardOnDisplay, CopiedSelectionIsReadByAnotherClientAsPng)
{
    ASSERT_EQ(program->Request("drag @Quillboard 40 60 80 60"), "ok");
    // The line has to be drawn before the tool changes, because the same kind of drag now selects
    // an area instead of drawing.
    ChooseTool(9);
    // Both end points belong to the selection: columns 30 to 69 make a width of 40 and rows 50 to
    // 79 a height of 30.
    ASSERT_EQ(program->Request("drag @Quillboard 30 50 69 79"), "ok");
    ASSERT_EQ(program->Request("key c ctrl"), "ok");

    std::string png = server->Output("xclip -selection clipboard -t image/png -o");
    auto picture =
        platform::DecodePng(reinterpret_cast<const uint8_t*>(png.data()), png.size(), 4096);
    ASSERT_TRUE(picture.has_value()) << png.size() << " bytes read";
    EXPECT_EQ(picture->width, 40);
    EXPECT_EQ(picture->height, 30);
    // The pencil's line crosses the copied area at board row 60, picture row 10.
    EXPECT_EQ(picture->pixels[10 * 40 + 20], 0x000000u);
    // The picture's corner is board point 30,50, ten rows above the line, so it shows white paper.
    // The pixel checked before it, column 20, is board column 50, within the line's 40 to 80.
    EXPECT_EQ(picture->pixels[0], 0xFFFFFFu);
}

TEST_F(PictureClipboardOnDisplay, PictureOfferedByAnotherClientIsPastedAndPlaced)
{
    uint32_t pixels[4 * 3];
    for (uint32_t& pixel : pixels)
        pixel = 0x3366CC;
    // The process id keeps test runs that go on at the same time from writing the same file.
    std::string path = "/tmp/quillboard-xclip-" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(WritePng(platform::Surface{pixels, 4, 3, 4}, path));
    ASSERT_TRUE(server->Run("xclip -selection clipboard -t image/png -i " + path));
    // xclip serves the selection from a process of its own, which may take a moment to own it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // TARGETS lists the formats the clipboard's owner offers, so image/png in it means xclip is
    // ready. If it does not come within 5 seconds the test goes on, and the pixel checks fail.
    while (server->Output("xclip -selection clipboard -t TARGETS -o").find("image/png") ==
               std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Removed only after the wait, so the file is still there while xclip starts up.
    std::remove(path.c_str());

    ASSERT_EQ(program->Request("click @Quillboard 200 200"), "ok");
    ASSERT_EQ(program->Request("key v ctrl"), "ok");
    // The tool is changed before the pixels are read, so that the pasted picture has been placed
    // on the board by then.
    ChooseTool(0);
    EXPECT_EQ(program->Request("pixel 0 0"), "ok 3366CC");
    EXPECT_EQ(program->Request("pixel 3 2"), "ok 3366CC");
    // The 4 by 3 picture lands at the board's origin, so 3,2 is its last pixel and 4,3 is the
    // first point diagonally outside it.
    EXPECT_EQ(program->Request("pixel 4 3"), "ok FFFFFF");
}

} // namespace
