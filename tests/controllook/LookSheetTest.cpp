// Renders every control look in every state, and sample text in every face and size, into
// look-sheet.png under $QB_SHEET_DIR, for a person to review. Skipped when the variable is unset.

#include "framework/graphics/UControlLook.h"
#include "framework/graphics/UControlLookPrimitives.h"
#include "framework/graphics/UGraphicsFont.h"
#include "framework/graphics/UGraphicsFontDrawing.h"
#include "framework/graphics/UGraphicsImage.h"
#include "tests/controllook/IconFixture.h"
#include "platform/raster/PngWriter.h"
#include "tests/text/Canvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace UGraphics;

namespace {

// The same grey as the controls' face colour, so faces merge with the sheet and only their edges
// stand out.
constexpr uint32_t desktopGrey = 0xC0C0C0;

// A 16 x 16 and a 32 x 32 picture of a quill over a transparent background.
std::vector<uint8_t> QuillIcon()
{
    IconFixture fixture;
    // Matches entry 0 of the colour table below, so pixels left at index 0 are the transparent
    // ones. Static storage is needed because Image keeps only a pointer, which Bytes reads later.
    static const uint8_t transparent[4] = {0, 0xFF, 0xFF, 0};
    for (uint32_t size : {16u, 32u}) {
        IconFixture::Image image{size, size, {}, {}};
        // Four entries: 0 cyan, 1 black, 2 white, 3 dark blue.
        image.colourTable = {0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0x80, 0};
        image.transparent = transparent;
        image.pixels.assign(size * size, 0);
        for (uint32_t y = 0; y < size; ++y)
            for (uint32_t x = 0; x < size; ++x) {
                // Turns the axes by 45 degrees: along runs down the diagonal from top left to
                // bottom right and is 0 at the middle, across is the distance to either side of
                // it.
                int along = int(x) + int(y) - int(size);
                int across = int(x) - int(y);
                // For size 16 this keeps along from -7 to 6 and across from -2 to 2: a band five
                // diagonals wide, blue on its upper right side and white on the rest.
                if (along > -int(size) / 2 && along < int(size) / 2 - 1 && across * across < 9)
                    image.pixels[y * size + x] = across > 0 ? 3 : 2;
                // A black line down the other diagonal, in the lower half only. For size 16 it
                // runs from (6, 9) to (0, 15) and starts just beside the band, where across is -3.
                if (x + 1 == size - y && y > size / 2)
                    image.pixels[y * size + x] = 1;
            }
        fixture.Add(image);
    }
    return fixture.Bytes();
}

void Label(GraphicsContext* context, int32_t x, int32_t y, const std::string& text)
{
    // Changes the context's font and colour, so the sections that draw titled controls set the
    // text style again after their label.
    SetFont(context, fontId_System, 8, 0);
    SetColour(context, {0, 0, 0});
    DrawTextInRect(context, {x, y, x + 300, y + 14}, text.data(), int32_t(text.size()), 0);
}

void DrawButtons(Canvas& sheet, int32_t top)
{
    GraphicsContext* g = sheet.context;
    Label(g, 10, top, "Push buttons: normal, pressed, disabled, default");
    SetTextStyle(g, nullptr);
    // Each button is 75 wide and the offsets step by 85, which leaves 10 pixels between them.
    const Rect base = {10, top + 16, 85, top + 39};
    DrawPushButton(g, base, "OK", 2, true);
    DrawPushButtonPressed(g, ControlLook::Offset(base, 85, 0), "Cancel", 6);
    DrawPushButton(g, ControlLook::Offset(base, 170, 0), "Apply", 5, false);
    DrawDefaultButton(g, ControlLook::Offset(base, 255, 0), "Connect", 7);
    DrawButton(g, ControlLook::Offset(base, 340, 0), {"Button", 6, buttonLook_Default});
}

void DrawCheckBoxes(Canvas& sheet, int32_t top)
{
    GraphicsContext* g = sheet.context;
    Label(g, 10, top, "Check boxes and radio buttons: normal, pressed, disabled; off and on");
    SetTextStyle(g, nullptr);
    using Draw = void (*)(GraphicsContext*, const Rect&, const ButtonState&);
    // The order must match the label and the column formula below.
    const Draw looks[] = {DrawCheckBox, DrawCheckBoxPressed, DrawCheckBoxDisabled};
    for (int kind = 0; kind < 2; ++kind)
        for (int look = 0; look < 3; ++look)
            for (int marked = 0; marked < 2; ++marked) {
                // Off and on stand side by side within each look: pressed and on is column 1 * 2 +
                // 1 = 3, at x = 325.
                int32_t x = 10 + (look * 2 + marked) * 105;
                int32_t y = top + 16 + kind * 20;
                const char* title = kind ? "Radio" : "Check";
                looks[look](g, {x, y, x + 100, y + 18},
                            {int16_t(kind ? buttonKind_Radio : 0), int16_t(marked), title, 5});
            }
}

void DrawPopups(Canvas& sheet, int32_t top)
{
    GraphicsContext* g = sheet.context;
    Label(g, 10, top, "Pop-up buttons: normal, pressed, disabled; the arrow alone");
    SetTextStyle(g, nullptr);
    const Rect base = {10, top + 16, 110, top + 38};
    DrawPopupButton(g, base, "Courier", 7);
    DrawPopupButtonPressed(g, ControlLook::Offset(base, 110, 0), "Helvetica", 9);
    DrawPopupButtonDisabled(g, ControlLook::Offset(base, 220, 0), "Times", 5);
    // The arrow alone uses the context's colour, so it is set to black again after the buttons.
    SetColour(g, {0, 0, 0});
    DrawPopupArrow(g, {340, top + 16, 362, top + 38});
}

void DrawPanels(Canvas& sheet, int32_t top)
{
    GraphicsContext* g = sheet.context;
    Label(g, 10, top, "Panels, wells, field frames (plain, inset, inset focused), group boxes");
    const Colour teal = {0x0000, 0x8080, 0x8080};
    Rect box = {10, top + 16, 60, top + 56};
    DrawRaisedPanel(g, box);
    DrawSunkenPanel(g, ControlLook::Offset(box, 60, 0));
    // The same panels with a base colour, which also fills them.
    DrawRaisedPanel(g, ControlLook::Offset(box, 120, 0), &teal);
    DrawSunkenPanel(g, ControlLook::Offset(box, 180, 0), &teal);
    DrawWell(g, ControlLook::Offset(box, 240, 0));
    const Colour white = {0xFFFF, 0xFFFF, 0xFFFF};
    const Rect field = {310, top + 16, 400, top + 38};
    DrawFieldFrame(g, field, &white, true, false, false);
    DrawFieldFrame(g, ControlLook::Offset(field, 100, 0), &white, false, true, false);
    DrawFieldFrame(g, ControlLook::Offset(field, 200, 0), &white, false, true, true);
    SetTextStyle(g, nullptr);
    DrawGroupBox(g, {610, top + 14, 760, top + 60}, "Privileges", 10);
    // This box is 50 wide, less than the 54 at which a title is already dropped, and the next is
    // 60 wide with a title too long for it, so the two show different limits.
    DrawGroupBox(g, {770, top + 14, 820, top + 60}, "Narrow", 6);
    DrawGroupBox(g, {830, top + 14, 890, top + 60}, "A title that is far too long", 28);
}

void DrawScrollBars(Canvas& sheet, int32_t top)
{
    GraphicsContext* g = sheet.context;
    Label(g, 10, top, "Scroll bars: 127 and 128 long, each part pressed, inactive, short");
    const ScrollState state = {30, 100, 20, 120};
    int32_t x = 10;
    // The unpressed bar is 127 long and has two arrows. The others are 128 long, where the extra
    // pair appears, so that pressed values 3 and 4 have a part to show.
    for (int16_t pressed = 0; pressed <= 7; ++pressed, x += 22)
        DrawScrollBar(g, {x, top + 16, x + 16, top + 16 + (pressed ? 128 : 127)}, state, pressed);
    DrawScrollBarInactive(g, {x, top + 16, x + 16, top + 144}, state);
    x += 22;
    // Only 20 long, under the 31 needed for two arrows, so it is drawn as a single button.
    DrawScrollBar(g, {x, top + 16, x + 16, top + 36}, state, 0);
    x += 22;
    // Wider than it is tall, so the bar is laid out horizontally.
    DrawScrollBar(g, {x, top + 16, x + 200, top + 32}, state, 0);
    DrawScrollBar(g, {x, top + 40, x + 200, top + 56}, state, scrollPart_Thumb);
    DrawScrollBarInactive(g, {x, top + 64, x + 200, top + 80}, state);
    // The visible amount, 10, exceeds the total, 5, so the thumb fills the track.
    DrawScrollBar(g, {x, top + 88, x + 100, top + 104}, {0, 0, 10, 5}, 0);
}

void DrawIconButtons(Canvas& sheet, int32_t top, const IconResource& icon)
{
    GraphicsContext* g = sheet.context;
    Label(g, 10, top, "Icon buttons (left, square, above): normal, pressed, disabled; placeholder");
    SetTextStyle(g, nullptr);
    using Draw = void (*)(GraphicsContext*, const Rect&, const IconButtonLook&);
    const Draw looks[] = {DrawIconButton, DrawIconButtonPressed, DrawIconButtonDisabled};
    for (int look = 0; look < 3; ++look) {
        // A group takes 250 pixels: its three buttons end at 80, 145 and 210, leaving 40 before
        // the next state.
        int32_t x = 10 + look * 250;
        looks[look](g, {x, top + 16, x + 80, top + 56},
                    {icon, 0, "Pencil", 6, iconButton_IconLeft});
        looks[look](g, {x + 85, top + 16, x + 145, top + 80},
                    {icon, 0, "Tools", 5, iconButton_IconSquare});
        looks[look](g, {x + 150, top + 16, x + 210, top + 80}, {icon, 2, "Board", 5, 0});
    }
    DrawIconImage({}, 0, g, {760, top + 16, 792, top + 48}, 0x60);
}

void DrawSampleText(Canvas& sheet, int32_t top)
{
    GraphicsContext* g = sheet.context;
    const int32_t faces[] = {fontId_System, fontId_Arial, fontId_Fixed, fontId_Times};
    const char* names[] = {"MS Sans Serif", "Arial", "Courier New", "Times New Roman"};
    const int32_t sizes[] = {8, 9, 10, 12, 14, 18, 24};
    const uint32_t styles[] = {0, fontStyle_Bold, fontStyle_Italic, fontStyle_Underline};
    ControlLook::Canvas paper(g);
    // Fills from here to the bottom edge of the sheet, so this section has to be drawn last.
    paper.Fill({0, top, sheet.surface.width, sheet.surface.height}, 0xFFFFFF);
    int32_t y = top + 4;
    for (int face = 0; face < 4; ++face) {
        int32_t x = 10;
        int32_t rowHeight = 0;
        for (int32_t size : sizes) {
            // The style follows from the size: 8, 12 and 24 are plain, 9 is bold, and 10, 14 and
            // 18 are italic.
            uint32_t style = styles[size % 4];
            SetFont(g, faces[face], size, style);
            SetColour(g, {0, 0, 0});
            // The face name appears only before the first size in the row. The accented letter is
            // the single byte 0xE9, not UTF-8, and stands last because a hex digit after it would
            // be read as part of the escape.
            std::string text =
                std::string(size == 8 ? names[face] : "") + " " + std::to_string(size) + " Qu\xE9";
            int32_t width = TextWidth(g, text.data(), int32_t(text.size()));
            DrawTextInRect(g, {x, y, x + width, y + 40}, text.data(), int32_t(text.size()), 0);
            // Each sample starts 12 pixels after the measured end of the one before, and the
            // tallest line spacing in the row decides where the next row starts.
            x += width + 12;
            rowHeight = std::max(rowHeight, GetLineSpacing(g));
        }
        y += rowHeight + 2;
    }
    // The same in monochrome, drawn into an image as on the whiteboard.
    GraphicsContext* image = NewImage(880, 100);
    int32_t imageY = 0;
    for (int face = 1; face < 4; ++face) {
        // Gives 16, 20 and 24 for the three faces.
        SetFont(image, faces[face], 12 + face * 4, 0);
        SetColour(image, {0xFFFF, 0, 0});
        const std::string text = "Whiteboard text, every copy the same pixels";
        DrawTextInRect(image, {0, imageY, 880, imageY + 40}, text.data(), int32_t(text.size()), 0);
        imageY += GetLineSpacing(image);
    }
    // Copies only the rows that were filled, as imageY is by now the sum of the three line
    // spacings. The image must not be disposed of before this.
    CopyBits(g, {10, y}, image, {0, 0}, 880, imageY);
    DisposeImage(image);
}

TEST(LookSheet, RendersEveryLookForReview)
{
    const char* folder = std::getenv("QB_SHEET_DIR");
    // An empty value counts as unset, since the path would otherwise start at the root. The skip
    // returns from the test before anything is drawn.
    if (!folder || !*folder)
        GTEST_SKIP() << "QB_SHEET_DIR is not set";
    Canvas sheet(900, 720, desktopGrey);
    // Kept in a local because the resource passed on below holds only a pointer into it.
    std::vector<uint8_t> icon = QuillIcon();
    // The tops are fixed by hand and must clear the section above: the scroll bars start at 220
    // and reach 364, so the icon buttons start at 375. A taller section means moving all those
    // after it.
    DrawButtons(sheet, 6);
    DrawCheckBoxes(sheet, 52);
    DrawPopups(sheet, 110);
    DrawPanels(sheet, 152);
    DrawScrollBars(sheet, 220);
    DrawIconButtons(sheet, 375, {icon.data(), icon.size()});
    DrawSampleText(sheet, 465);
    std::string path = std::string(folder) + "/look-sheet.png";
    EXPECT_TRUE(WritePng(sheet.surface, path)) << path;
}

} // namespace
