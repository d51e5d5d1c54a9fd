#pragma once

#include "framework/views/CWindow.h"

class CPaletteView;

// The palette window: a tool window whose content is the 9 x 9 grid of the palette's colours.
class CMyPaletteWindow : public CWindow
{
public:
    static constexpr uint32_t paletteIdentifier = 200;

    // bounds is the content rectangle, 138 x 138.
    explicit CMyPaletteWindow(const Rect& bounds);

    CPaletteView& Palette() const { return *m_palette; }

private:
    CPaletteView* m_palette = nullptr; // the root view, owned through the window
};
