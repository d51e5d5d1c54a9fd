#pragma once

#include "framework/views/CView.h"

// The rule between two strips of the tools window: an etched frame above a black bottom row.
class CMyToolSeparatorView : public CView
{
public:
    using CView::CView;

    void Draw(GraphicsContext* context, const Rect& update, int16_t depth) override;
};
