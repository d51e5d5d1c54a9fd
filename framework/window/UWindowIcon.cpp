// The frame's icon on the desktop, drawn from an icon of the resource file.
#include "framework/window/UWindow.h"

#include "framework/data/URez.h"
#include "framework/graphics/UGraphicsImage.h"
#include "framework/graphics/UIconDrawing.h"
#include "platform/display/FrameIcon.h"
#include "platform/display/Screen.h"
#include "platform/raster/Painter.h"

#include <memory>
#include <vector>

namespace {

constexpr int32_t drawnSide = 16;

// The icon drawn on a background of one colour, pixel by pixel.
std::vector<uint32_t> DrawnOn(const URez::IconRecord* icon, const Colour& background)
{
    // The owner disposes of the image on every way out, including an exception from the drawing
    // below.
    GraphicsContext* image = UGraphics::NewImage(drawnSide, drawnSide);
    std::unique_ptr<GraphicsContext, void (*)(GraphicsContext*)> owned(image,
                                                                       UGraphics::DisposeImage);
    const Rect whole = {0, 0, drawnSide, drawnSide};
    UGraphics::SetColour(image, background);
    UGraphics::FillRectangle(image, whole);
    URez::DrawIcon(icon, image, whole, align_Left | align_Top);
    const platform::Surface& surface = image->device->Target();
    std::vector<uint32_t> pixels;
    // Rows are copied one by one through Row, so the result is 256 pixels without gaps even if the
    // surface's rows lie further apart; Enlarged counts on that layout.
    for (int32_t y = 0; y < drawnSide; ++y)
        pixels.insert(pixels.end(), surface.Row(y), surface.Row(y) + drawnSide);
    return pixels;
}

// Each target pixel takes the source pixel found by dividing its coordinates by scale, rounding
// down. At scale 3, x 47 and y 4 read column 15 of row 1, which is index 31.
platform::FrameIcon Enlarged(const std::vector<uint32_t>& pixels, int32_t scale)
{
    platform::FrameIcon icon{drawnSide * scale, drawnSide * scale, {}};
    for (int32_t y = 0; y < icon.height; ++y) {
        for (int32_t x = 0; x < icon.width; ++x)
            icon.pixels.push_back(pixels[size_t(y / scale) * drawnSide + size_t(x / scale)]);
    }
    return icon;
}

} // namespace

void UWindow::SetFrameIcon(int32_t iconId)
{
    URez::IconRecord* icon = URez::LoadIcon(iconId);
    if (!icon)
        return;
    std::unique_ptr<URez::IconRecord, void (*)(URez::IconRecord*)> owned(icon, URez::DisposeIcon);
    // A pixel the icon leaves out shows each background through; the others are opaque.
    std::vector<uint32_t> onBlack = DrawnOn(icon, {0, 0, 0});
    std::vector<uint32_t> onWhite = DrawnOn(icon, {0xFFFF, 0xFFFF, 0xFFFF});
    std::vector<uint32_t> argb(onBlack.size());
    for (size_t index = 0; index < argb.size(); ++index) {
        // The top byte is masked off, so only colour decides. Any difference counts: a pixel
        // blended with its background would also become wholly transparent.
        bool transparent = (onBlack[index] & 0xFFFFFF) != (onWhite[index] & 0xFFFFFF);
        // A painted 0x123456 becomes 0xFF123456, opaque whatever its top byte was.
        argb[index] = transparent ? 0 : 0xFF000000u | (onBlack[index] & 0xFFFFFF);
    }
    // TheScreen throws when no screen is open, so InitWindows has to come first.
    TheScreen().SetFrameIcons({Enlarged(argb, 1), Enlarged(argb, 2), Enlarged(argb, 3)});
}
