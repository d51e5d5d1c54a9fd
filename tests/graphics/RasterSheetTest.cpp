// Renders one sheet of every drawing primitive for review by eye. The sheet is written as
// rastersheet.png into the folder named by QB_SHEET_DIR when that is set.

#include "tests/graphics/ImageCanvas.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The sheet is 640 x 640 pixels, a grid of 8 x 8 cells. RenderSheet hands out rows 0 to 6.
constexpr int32_t cell = 80;
constexpr int32_t sheetWidth = 8 * cell;
constexpr int32_t sheetHeight = 8 * cell;

const Colour palette[] = {{0, 0, 0},      {0xCCCC, 0, 0},      {0, 0x9999, 0},
                          {0, 0, 0xCCCC}, {0x9999, 0, 0x9999}, {0xCCCC, 0x6666, 0}};

// Returns the square of a grid cell, shrunk on all sides by the inset. Cell(1, 0) is {88, 8, 152,
// 72}, 64 pixels wide.
Rect Cell(int column, int row, int32_t inset = 8)
{
    return {column * cell + inset, row * cell + inset, (column + 1) * cell - inset,
            (row + 1) * cell - inset};
}

// Draws one fan of lines for each pen width from 1 to 6, with the width choosing both column and
// colour. The same geometry is used for any flags, so two rows drawn with different flags can be
// compared cell by cell.
void Lines(GraphicsContext* sheet, int row, uint32_t flags)
{
    for (int width = 1; width <= 6; ++width) {
        Rect box = Cell(width - 1, row);
        UGraphics::SetPenSize(sheet, uint32_t(width));
        UGraphics::SetColour(sheet, palette[width - 1]);
        Point centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
        for (int i = 0; i < 8; ++i) {
            // The end points lie about 30 pixels from the centre and sweep through half a turn,
            // from right over down to left.
            const int dx[] = {30, 28, 20, 8, 0, -12, -24, -29};
            const int dy[] = {0, 10, 22, 29, 30, 26, 16, 6};
            UGraphics::DrawLine(sheet, centre, {centre.h + dx[i], centre.v + dy[i]}, flags);
        }
        UGraphics::DrawLine(sheet, {box.left, box.top}, {box.right, box.top + 10}, flags);
    }
}

void Rectangles(GraphicsContext* sheet, int row, bool oval)
{
    for (int width = 1; width <= 6; ++width) {
        // The inset grows with the pen, from 7 at width 1 to 12 at width 6, so the boxes shrink
        // from 66 to 56 pixels.
        Rect box = Cell(width - 1, row, 6 + width);
        UGraphics::SetPenSize(sheet, uint32_t(width));
        UGraphics::SetColour(sheet, palette[width - 1]);
        if (oval) {
            UGraphics::DrawOval(sheet, box, shapeMode_Frame);
            Rect inner = box;
            // An inset of 14 exceeds the widest pen of 6, which leaves a ring of background
            // between frame and disc.
            UGraphics::InsetRect(inner, 14, 14);
            UGraphics::DrawOval(sheet, inner, shapeMode_Fill);
        } else {
            UGraphics::DrawRectangle(sheet, box, shapeMode_Frame);
        }
    }
    UGraphics::SetColour(sheet, palette[3]);
    UGraphics::SetPenSize(sheet, 1);
    Rect filled = Cell(6, row);
    if (oval) {
        UGraphics::DrawOval(sheet, filled, shapeMode_Fill);
        UGraphics::SetColour(sheet, Colours::Black);
        // The black outline over the blue fill shows whether both cover the same edge.
        UGraphics::DrawOval(sheet, filled, shapeMode_Frame);
    } else {
        // The box is 64 pixels wide, so two bands of 40 overlap and no hole is left. The pen stays
        // at 40 on return, so whatever draws next has to set its own size, as the other functions
        // here do.
        UGraphics::SetPenSize(sheet, 40);
        UGraphics::DrawRectangle(sheet, filled, shapeMode_Frame); // too wide: filled
    }
}

void Polygons(GraphicsContext* sheet, int row)
{
    // The points visit every second tip of a five-pointed star, so the outline crosses itself and
    // the fill has to deal with the overlapping middle.
    const Point star[] = {{40, 4}, {62, 72}, {4, 28}, {76, 28}, {18, 72}};
    const int32_t modes[] = {shapeMode_Frame, shapeMode_ClosedFrame, shapeMode_Fill};
    for (int column = 0; column < 6; ++column) {
        Point moved[5];
        for (int i = 0; i < 5; ++i)
            moved[i] = {star[i].h + column * cell, star[i].v + row * cell};
        // Columns come in pairs, one pair for each mode, with pen 1 on the left and pen 6 on the
        // right. Column 3, for example, is a closed frame with pen 6.
        UGraphics::SetPenSize(sheet, uint32_t(column % 2 ? 6 : 1));
        UGraphics::SetColour(sheet, palette[column]);
        UGraphics::DrawPolygon(sheet, moved, 5, modes[column / 2]);
    }
}

void InkModes(GraphicsContext* sheet, int row)
{
    const int32_t modes[] = {inkMode_Copy, inkMode_And, inkMode_Or, inkMode_Invert};
    for (int column = 0; column < 4; ++column) {
        Rect box = Cell(column, row);
        UGraphics::SetColour(sheet, {0x3333, 0x9999, 0xFFFF});
        UGraphics::FillRectangle(sheet, box);
        UGraphics::SetColour(sheet, {0xFFFF, 0x6666, 0x3333});
        UGraphics::SetInkMode(sheet, modes[column]);
        UGraphics::SetPenSize(sheet, 5);
        // The oval reaches 6 pixels past the painted box on the left and right, so each ink mode
        // shows over both the box colour and the bare sheet.
        UGraphics::DrawOval(sheet, {box.left - 6, box.top + 10, box.right + 6, box.bottom - 10},
                            shapeMode_Fill);
        UGraphics::DrawLine(sheet, {box.left, box.bottom}, {box.right, box.top}, 0);
        UGraphics::SetPenSize(sheet, 1);
        UGraphics::FrameRectangle(sheet,
                                  {box.left + 4, box.top + 4, box.right - 4, box.bottom - 4});
        // The next column's background box must be painted in copy mode, and so must everything
        // drawn after this function.
        UGraphics::SetInkMode(sheet, inkMode_Copy);
    }
    Rect pattern = Cell(4, row);
    UGraphics::FillRectangleWithGreyPattern(sheet, pattern, Colours::White,
                                            {0xC0C0, 0xC0C0, 0xC0C0});
}

void Fills(GraphicsContext* sheet, int row)
{
    Rect box = Cell(0, row);
    UGraphics::SetColour(sheet, Colours::Black);
    UGraphics::SetPenSize(sheet, 1);
    UGraphics::DrawOval(sheet, box, shapeMode_Frame);
    UGraphics::DrawLine(sheet, {box.left, box.top}, {box.right, box.bottom}, 0);
    UGraphics::SetColour(sheet, palette[2]);
    // The start point lies above the diagonal and inside the circle, so only the upper right half
    // should turn green.
    UGraphics::FloodFill(sheet, {box.left + 40, box.top + 20});

    Region* region = UGraphics::NewRegion();
    // An oval joined with a bar that sticks out above it and runs to the end of cell 2, which
    // gives an outline with both curves and corners.
    UGraphics::UnionOvalRegion(region, Cell(1, row));
    UGraphics::UnionRectRegion(region, {Cell(1, row).left + 30, Cell(1, row).top - 4,
                                        Cell(2, row).right, Cell(1, row).top + 20});
    UGraphics::SetColour(sheet, palette[1]);
    UGraphics::SetPenSize(sheet, 3);
    UGraphics::DrawRegion(sheet, region, shapeMode_Frame);

    // Spray-like dots through the oval clip.
    UGraphics::ClipToRegion(sheet, region);
    std::vector<Point> dots;
    // The fixed seed gives the same dots on every run, which the comparison of two renderings
    // relies on. The unsigned product wraps at 32 bits by design.
    uint32_t seed = 12345;
    for (int i = 0; i < 600; ++i) {
        seed = seed * 1103515245 + 12345;
        // The shift skips the low bits, which repeat after short periods in a generator of this
        // kind. The dots spread over 160 x 80 pixels and so cover the whole region, with misses
        // left for the clip to remove.
        int32_t x = Cell(1, row).left + int32_t((seed >> 8) % uint32_t(2 * cell));
        seed = seed * 1103515245 + 12345;
        int32_t y = Cell(1, row).top - 4 + int32_t((seed >> 8) % uint32_t(cell));
        dots.push_back({x, y});
    }
    UGraphics::SetPixelsColour(sheet, dots.data(), int32_t(dots.size()), palette[3]);
    // The pictures that follow lie to the right of the region and would be cut away if the clip
    // were still set.
    UGraphics::ClearClip(sheet);
    UGraphics::DisposeRegion(region);

    // An indexed picture, plain and with a transparent colour.
    std::vector<uint8_t> pixels(32 * 32);
    // Colour indices form 8 x 8 blocks in diagonal stripes. Pixel 264 is row 8, column 8, so its
    // index is (1 + 1) % 4 = 2.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8_t(((i % 32) / 8 + (i / 32) / 8) % 4);
    const ColourTableEntry table[] = {
        {0xFF, 0xFF, 0, 0}, {0, 0x80, 0xFF, 0}, {0xFF, 0, 0x80, 0}, {0x20, 0x20, 0x20, 0}};
    PixMap map{32, 32, 8, 32, 4, 0, pixels.data(), table};
    UGraphics::CopyPixels(sheet, {Cell(3, row).left, Cell(3, row).top}, &map, {0, 0}, 32, 32);
    // The second copy overlaps the first by 8 x 8 pixels, exactly its top left block of index 0.
    // That is the transparent colour, so the first copy should show through there.
    UGraphics::CopyPixelsTrans(sheet, {Cell(3, row).left + 24, Cell(3, row).top + 24}, &map, {0, 0},
                               32, 32, table[0]);
}

// Draws all rows on a new canvas and returns a copy of its pixels, since the canvas and its
// surface are gone once the function returns. The copy takes the rows as lying one after another
// without padding.
std::vector<uint32_t> RenderSheet()
{
    ImageCanvas sheet(sheetWidth, sheetHeight);
    Lines(sheet, 0, 0);
    Lines(sheet, 1, lineFlag_NativePen);
    Rectangles(sheet, 2, false);
    Rectangles(sheet, 3, true);
    Polygons(sheet, 4);
    InkModes(sheet, 5);
    Fills(sheet, 6);
    const platform::Surface& surface = sheet.Surface();
    return {surface.pixels, surface.pixels + size_t(surface.width) * size_t(surface.height)};
}

// Writes a sheet-sized picture as an 8-bit RGB file and returns false if the file can't be opened,
// libpng reports an error or closing fails. The vector must hold sheetWidth * sheetHeight pixels.
bool WritePng(const std::string& path, const std::vector<uint32_t>& pixels)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // With no error handler given, libpng reports a failure by jumping back here with a nonzero
    // value, so this has to come before the writing calls.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, sheetWidth, sheetHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(size_t(sheetWidth) * 3);
    for (int32_t y = 0; y < sheetHeight; ++y) {
        for (int32_t x = 0; x < sheetWidth; ++x) {
            uint32_t pixel = pixels[size_t(y) * sheetWidth + size_t(x)];
            // Pixels are 0xRRGGBB and the casts keep only the lowest byte: 0xFF8001 is stored as
            // FF, 80, 01.
            row[size_t(x) * 3] = png_byte(pixel >> 16);
            row[size_t(x) * 3 + 1] = png_byte(pixel >> 8);
            row[size_t(x) * 3 + 2] = png_byte(pixel);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered data may reach the disk only on closing, so a full disk can show up here first.
    return std::fclose(file) == 0;
}

} // namespace

TEST(RasterSheet, RendersTheSamePixelsEveryTime)
{
    std::vector<uint32_t> first = RenderSheet();
    // The comparison is between two fresh renderings, not with a stored picture, so a steady
    // change in how something looks passes and has to be spotted by eye.
    EXPECT_EQ(first, RenderSheet());
    if (const char* folder = std::getenv("QB_SHEET_DIR")) {
        // The folder must already exist, because fopen doesn't create it.
        EXPECT_TRUE(WritePng(std::string(folder) + "/rastersheet.png", first));
    }
}
