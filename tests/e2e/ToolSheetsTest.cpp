// Review pictures of the tool option dialogs, a text box being typed into and a selection that
// has been moved, taken from a headless copy through its automation channel and written to
// $QB_SHEET_DIR for a person to look at. Skipped when the variable is unset.
#include "tests/support/ProgramUnderTest.h"
#include "tests/support/WindowClicks.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct Dialog
{
    int tool;
    int width;
    int height;
    const char* picture;
};

TEST(ToolSheets, RendersTheOptionDialogsATextBoxAndASelectionForReview)
{
    const char* folder = std::getenv("QB_SHEET_DIR");
    if (!folder)
        GTEST_SKIP() << "QB_SHEET_DIR is not set";
    ProgramUnderTest program;
    auto request = [&](const std::string& line) { ASSERT_EQ(program.Request(line), "ok") << line; };
    request("idle");
    FramePoint tools = WindowOrigin(program, 48, 224);
    const Dialog dialogs[] = {{6, 200, 120, "tool-spray-options.png"},
                              {7, 255, 212, "tool-brush-shapes.png"},
                              {8, 220, 200, "tool-text-options.png"}};
    for (const Dialog& dialog : dialogs) {
        FramePoint cell = ToolCell(dialog.tool);
        request("dclick " + std::to_string(tools.x + cell.x) + " " +
                std::to_string(tools.y + cell.y));
        request("idle");
        request(std::string("snapshot ") + folder + "/" + dialog.picture);
        FramePoint origin = WindowOrigin(program, dialog.width, dialog.height);
        ASSERT_EQ(ClickIn(program, origin, dialog.width - 45, dialog.height - 23), "ok");
        request("idle");
    }

    // Tools are chosen in the tools window: the keyboard is still with the last dialog's window.
    auto chooseTool = [&](int tool) {
        FramePoint cell = ToolCell(tool);
        ASSERT_EQ(ClickIn(program, tools, cell.x, cell.y), "ok");
        request("idle");
    };
    // Something on the board for the text and the selection to lie over.
    chooseTool(3);
    request("drag @Quillboard 40 40 180 160");
    chooseTool(8);
    request("drag @Quillboard 60 200 300 300");
    request("type Typed into the box, word-wrapped at its right edge");
    request("idle");
    request(std::string("snapshot ") + folder + "/tool-text-box.png");
    request("click @Quillboard 380 390");

    chooseTool(9);
    request("drag @Quillboard 30 30 190 170");
    request("drag @Quillboard 100 100 250 120");
    request("idle");
    request(std::string("snapshot ") + folder + "/tool-selection-selected.png");
}

} // namespace
