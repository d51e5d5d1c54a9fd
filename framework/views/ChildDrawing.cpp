/*
 * Shifts a context's origin and clip together when constructed, and undoes both when destroyed. In
 * between, each DrawChild call starts from the saved region, so one child's clip does not carry
 * over to the next.
 */
#include "framework/views/ChildDrawing.h"

#include "framework/data/SError.h"
#include "framework/views/CView.h"

ChildDrawing::ChildDrawing(GraphicsContext* context, Point origin)
    : m_context(context), m_origin(origin), m_savedOrigin(UGraphics::GetOrigin(context)),
      m_savedClip(UGraphics::NewRegion())
{
    UGraphics::GetClipRegion(context, m_savedClip);
    // The clip is kept in local terms of the context, so it moves with the origin.
    UGraphics::OffsetRegion(m_savedClip, -origin.h, -origin.v);
    UGraphics::SetOrigin(context, {m_savedOrigin.h + origin.h, m_savedOrigin.v + origin.v});
}

ChildDrawing::~ChildDrawing()
{
    // The origin goes back first; the region is then shifted back to match it before it becomes
    // the clip again.
    UGraphics::SetOrigin(m_context, m_savedOrigin);
    UGraphics::OffsetRegion(m_savedClip, m_origin.h, m_origin.v);
    UGraphics::ClipToRegion(m_context, m_savedClip);
    UGraphics::DisposeRegion(m_savedClip);
}

void ChildDrawing::DrawChild(CView* child, const Rect& area, int16_t depth)
{
    try {
        UGraphics::ClipToRegionAndRect(m_context, m_savedClip, area);
        child->Draw(m_context, area, depth);
    } catch (const SError&) {
    }
}
