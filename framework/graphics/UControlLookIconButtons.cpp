/*
 * Lays out and draws buttons that combine an icon with a title. IconButtonLayout turns the
 * button's flags into frame, title and icon rectangles, and DrawIconButtonIn draws them in that
 * order for each of the three looks. Both get the image from ImageFor with the same outer
 * rectangle, so the width reserved belongs to the image drawn. Line height is read from the
 * context, so its font must be set before either is called.
 */
#include "framework/graphics/UControlLookIconButtons.h"

#include "framework/graphics/UControlLookIconDrawing.h"
#include "framework/graphics/UControlLookPrimitives.h"
#include "framework/graphics/UGraphicsFont.h"
#include "framework/graphics/UGraphicsFontDrawing.h"

using namespace ControlLook;

namespace UGraphics {

namespace {

constexpr int32_t iconSquare = 44;
// Also used when the icon has data but the wanted image is not found in it.
constexpr int32_t widthWithoutIcon = 16;
constexpr uint32_t centreIcon = 0x60;

enum class Look
{
    Normal,
    Pressed,
    Disabled,
};

bool HasTitle(const IconButtonLook& button)
{
    return button.title && button.titleLength > 0;
}

// The image the button shows: its own index, or the one chosen for rect.
uint16_t ImageFor(const IconButtonLook& button, const Rect& rect)
{
    // An explicit index wins. Without icon data the index, here 0, is returned as it is, so
    // ChooseIconImage is not asked to search an empty resource.
    if (button.imageIndex != 0 || !button.icon.bytes)
        return button.imageIndex;
    return ChooseIconImage(button.icon, rect);
}

void DrawIconButtonIn(GraphicsContext* context, const Rect& rect, const IconButtonLook& button,
                      Look look)
{
    IconButtonRects rects = IconButtonLayout(context, rect, button);
    // Title and icon shift together while the frame stays, which makes the face seem to sink.
    if (look == Look::Pressed) {
        rects.title = Offset(rects.title, 1, 1);
        rects.icon = Offset(rects.icon, 1, 1);
    }
    {
        Canvas canvas(context);
        PushButtonFrame(canvas, rects.frame, look == Look::Pressed);
    }
    // Beside an icon the title starts at the left of its rectangle; in the other layouts it is
    // centred.
    const uint32_t titleFlags =
        textFlag_VerticalCentre | (button.flags & iconButton_IconLeft ? 0 : textFlag_Centre);
    if (look == Look::Disabled)
        EmbossedTitle(context, rects.title, button.title, button.titleLength, titleFlags);
    else
        Title(context, rects.title, button.title, button.titleLength, titleFlags, buttonText);
    // A disabled button's icon is drawn just like a normal one; only its title differs.
    DrawIconImage(button.icon, ImageFor(button, rect), context, rects.icon, centreIcon);
}

} // namespace

IconButtonRects IconButtonLayout(GraphicsContext* context, const Rect& rect,
                                 const IconButtonLook& button)
{
    IconButtonRects rects;
    const int32_t lineHeight = GetLineHeight(context);
    // Tested first, so this layout wins when both flags are set.
    if (button.flags & iconButton_IconLeft) {
        int32_t width = widthWithoutIcon;
        if (button.icon.bytes) {
            uint16_t image = ImageFor(button, rect);
            // The width is capped so that adding it to the coordinates below stays well within 32
            // bits.
            if (std::optional<IconImageEntry> entry = IconImageAt(button.icon, image))
                width = int32_t(std::min<uint32_t>(entry->width, INT16_MAX));
        }
        rects.frame = rect;
        // With an icon 32 wide and rect.left 0, the icon spans 6 to 38 and the title starts at 42.
        rects.title = {rect.left + width + 10, rect.top, rect.right, rect.bottom};
        rects.icon = {rect.left + 6, rect.top + 4, rect.left + width + 6, rect.bottom - 4};
        return rects;
    }
    if (button.flags & iconButton_IconSquare) {
        int32_t above = rect.bottom;
        if (HasTitle(button)) {
            rects.title = {rect.left, rect.bottom - lineHeight, rect.right, rect.bottom};
            above = rects.title.top;
        }
        // The frame surrounds the square only, with the title below it. In a 100 x 80 rectangle
        // with a line height of 12, above is 68 and the frame becomes 28 to 72 across and 12 to 56
        // down. A side with less than 44 pixels available takes what there is.
        Rect frame = {rect.left, rect.top, rect.right, above};
        if (rect.right - rect.left > iconSquare) {
            frame.left = rect.left + (rect.right - rect.left - iconSquare) / 2;
            frame.right = frame.left + iconSquare;
        }
        if (above - rect.top > iconSquare) {
            frame.top = rect.top + (above - rect.top - iconSquare) / 2;
            frame.bottom = frame.top + iconSquare;
        }
        rects.frame = frame;
        rects.icon = frame;
        return rects;
    }
    rects.frame = rect;
    // Stays 0 without a title, so the icon then gets the whole height less 4 at each end. At 60
    // high with a 12-pixel line, the title spans 44 to 56 and the icon 4 to 44.
    int32_t titleHeight = 0;
    if (HasTitle(button)) {
        rects.title = {rect.left, rect.bottom - lineHeight - 4, rect.right, rect.bottom - 4};
        titleHeight = lineHeight;
    }
    rects.icon = {rect.left, rect.top + 4, rect.right, rect.bottom - titleHeight - 4};
    return rects;
}

void DrawIconButton(GraphicsContext* context, const Rect& rect, const IconButtonLook& button)
{
    DrawIconButtonIn(context, rect, button, Look::Normal);
}

void DrawIconButtonPressed(GraphicsContext* context, const Rect& rect, const IconButtonLook& button)
{
    DrawIconButtonIn(context, rect, button, Look::Pressed);
}

void DrawIconButtonDisabled(GraphicsContext* context, const Rect& rect,
                            const IconButtonLook& button)
{
    DrawIconButtonIn(context, rect, button, Look::Disabled);
}

} // namespace UGraphics
