#pragma once

// Internal to the control look: the system colours and the small pieces every control is
// drawn from. Everything is painted straight onto the context's pixels in copy mode, so the
// context's pen, brush, text colour and ink mode stay as they were.

#include "framework/graphics/UGraphics.h"
#include "framework/graphics/UGraphicsColour.h"

#include <cstdint>

namespace platform {
class Painter;
}

namespace ControlLook {

// The system colours of the 3-D look, as device colours (0x00RRGGBB).
uint32_t SchemeColour(SystemColourId id);
inline const uint32_t buttonFace = SchemeColour(SystemColourId::ButtonFace);
inline const uint32_t buttonHighlight = SchemeColour(SystemColourId::ButtonHighlight);
inline const uint32_t buttonLight = SchemeColour(SystemColourId::ButtonLight);
inline const uint32_t buttonShadow = SchemeColour(SystemColourId::ButtonShadow);
inline const uint32_t darkShadow = SchemeColour(SystemColourId::DarkShadow);
inline const uint32_t buttonText = SchemeColour(SystemColourId::ButtonText);
inline const uint32_t activeCaption = SchemeColour(SystemColourId::ActiveCaption);
inline const uint32_t scrollBarColour = SchemeColour(SystemColourId::ScrollBar);
inline const uint32_t windowBackground = SchemeColour(SystemColourId::Window);

// A painter at the context's origin and clip, in copy mode until it goes.
class Canvas
{
public:
    explicit Canvas(GraphicsContext* context);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool CanDraw() const { return painter != nullptr; }

    void Fill(const Rect& rect, uint32_t colour);
    void Frame(const Rect& rect, uint32_t colour);
    void Pixel(int32_t x, int32_t y, uint32_t colour);
    void HorizontalLine(int32_t left, int32_t right, int32_t y, uint32_t colour); // right excl.
    void VerticalLine(int32_t x, int32_t top, int32_t bottom, uint32_t colour);   // bottom excl.
    void Line(Point from, Point to, uint32_t colour); // one pixel, end pixel not drawn
    // The 50 % grey pattern in two colours.
    void GreyPattern(const Rect& rect, uint32_t setColour, uint32_t clearColour);

private:
    platform::Painter* painter = nullptr;
    int savedInk = 0;
};

// The bevel: light along the top and left edges, dark along the bottom and right; the corner
// pixels at bottom-left and top-right are left alone.
void Bevel(Canvas& canvas, const Rect& rect, uint32_t light, uint32_t dark);
// The raised 3-D button of arrows and thumbs: dark-shadow frame, a highlight and shadow bevel
// inside it with its two corner pixels in the face colour, face fill.
void RaisedButton(Canvas& canvas, const Rect& rect);
// The platform push-button frame, raised or pushed, filled with the face colour.
void PushButtonFrame(Canvas& canvas, const Rect& rect, bool pushed);

Rect Inset(const Rect& rect, int32_t by);
Rect Offset(const Rect& rect, int32_t dx, int32_t dy);

// Titles: one line placed in rect by text flags, in the context's font, not clipped. Embossed
// titles are drawn in highlight one pixel down and right, then in shadow in place.
void Title(GraphicsContext* context, const Rect& rect, const char* title, int32_t length,
           uint32_t flags, uint32_t colour);
void EmbossedTitle(GraphicsContext* context, const Rect& rect, const char* title, int32_t length,
                   uint32_t flags);

} // namespace ControlLook
