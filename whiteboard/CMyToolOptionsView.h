#pragma once

#include "framework/views/CView.h"

#include <cstdint>

// The brush shape chooser: the eighteen stamps in six columns and three rows, the chosen one
// framed. A double click reports the view's hit, which confirms the choice.
class CMyToolOptionsView : public CView
{
public:
    static constexpr uint32_t viewIdentifier = 255;
    static constexpr int32_t cellSpacing = 35;

    CMyToolOptionsView(CViewHandler* handler, const Rect& bounds);

    void Draw(GraphicsContext* context, const Rect& update, int16_t depth) override;
    void MouseDown(const MouseEvent& event) override;
    void MouseMove(const MouseEvent& event) override;

    uint8_t SelectedShape() const { return m_shape; }
    // Marks that stamp as chosen; a number beyond the eighteen stamps changes nothing.
    void SelectShape(uint8_t shape);

private:
    void SelectAt(int32_t x, int32_t y);
    Rect HighlightRect(uint8_t shape) const;

    uint8_t m_shape = 0;
    Rect m_highlight{};
};
