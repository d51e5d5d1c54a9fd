#pragma once

#include "framework/views/CWindow.h"

#include <cstdint>

class CToolsView;

// The tools window: a tool window holding, from top to bottom, the tool strip (twelve tools
// in six rows of two), the fill-mode strip (frame, fill) and the pen strip (widths 1 to 6),
// with separators between them.
class CMyToolsWindow : public CWindow
{
public:
    static constexpr uint32_t toolStripIdentifier = 285;
    static constexpr uint32_t fillModeStripIdentifier = 286;
    static constexpr uint32_t penStripIdentifier = 287;

    // bounds is the content rectangle, 48 x 224.
    explicit CMyToolsWindow(const Rect& bounds);

    // Selects item of the strip known by its first icon (2000, 2080 or 2100); any other
    // strip identifier does nothing.
    void Select(uint32_t strip, int32_t item);
    // The strip's selected cell; -1 for an unknown strip.
    int32_t Selection(uint32_t strip) const;

    CToolsView& ToolStrip() const { return *m_toolStrip; }
    CToolsView& FillModeStrip() const { return *m_fillModeStrip; }
    CToolsView& PenStrip() const { return *m_penStrip; }

private:
    CToolsView* Strip(uint32_t strip) const;

    // Owned through the window's root container.
    CToolsView* m_toolStrip = nullptr;
    CToolsView* m_fillModeStrip = nullptr;
    CToolsView* m_penStrip = nullptr;
};
