#pragma once

#include "framework/graphics/UGraphics.h"

class CView;

// A context moved into the coordinate space of a view's children, whose origin lies at
// `origin` in the view's handler space, for as long as the object lives; the clip and the
// origin come back afterwards.
class ChildDrawing
{
public:
    ChildDrawing(GraphicsContext* context, Point origin);
    ~ChildDrawing();

    // Draws the child within area (children's coordinates), clipped to it and to the clip the
    // context had before. An error in the child's drawing is swallowed, so that one child
    // failing to draw does not keep the rest from being drawn.
    void DrawChild(CView* child, const Rect& area, int16_t depth);

    ChildDrawing(const ChildDrawing&) = delete;
    ChildDrawing& operator=(const ChildDrawing&) = delete;

private:
    GraphicsContext* m_context;
    Point m_origin;
    Point m_savedOrigin;
    Region* m_savedClip;
};
