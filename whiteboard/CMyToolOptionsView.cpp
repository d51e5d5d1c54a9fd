/*
 * Draws the stamps from a fixed table and turns mouse positions into an index in that table.
 * Presses and drags pass through SelectAt, which finds the cell, to SelectShape, which checks the
 * number and moves the frame. The frame's rectangle is kept in m_highlight, so Draw can use it
 * directly and a change of choice knows which old area to repaint.
 */
#include "whiteboard/CMyToolOptionsView.h"

#include "framework/graphics/UControlLookPanels.h"
#include "framework/window/UKeyboard.h"

#include <iterator>

namespace {

constexpr int32_t columns = 6;
constexpr int32_t highlightSize = 40;

// Every stamp at the centre of its cell, relative to the view's top-left: a filled square, a
// filled circle and four lines a row, the rows at radius 9, 5 and 3.
struct Stamp
{
    enum Kind
    {
        Square,
        Circle,
        Line,
    } kind;
    Point from;
    Point to;
};

// The position in this table is the shape number, counted along each row: entry 8 is the third
// stamp of the second row.
constexpr Stamp stamps[] = {
    {Stamp::Square, {11, 11}, {29, 29}}, {Stamp::Circle, {46, 11}, {64, 29}},
    {Stamp::Line, {98, 11}, {80, 29}},   {Stamp::Line, {115, 11}, {133, 29}},
    {Stamp::Line, {159, 11}, {159, 29}}, {Stamp::Line, {185, 20}, {203, 20}},
    {Stamp::Square, {15, 50}, {25, 60}}, {Stamp::Circle, {50, 50}, {60, 60}},
    {Stamp::Line, {94, 50}, {84, 60}},   {Stamp::Line, {119, 50}, {129, 60}},
    {Stamp::Line, {159, 50}, {159, 60}}, {Stamp::Line, {189, 55}, {199, 55}},
    {Stamp::Square, {17, 87}, {23, 93}}, {Stamp::Circle, {52, 87}, {58, 93}},
    {Stamp::Line, {92, 87}, {86, 93}},   {Stamp::Line, {121, 87}, {127, 93}},
    {Stamp::Line, {159, 87}, {159, 93}}, {Stamp::Line, {191, 90}, {197, 90}},
};

// Moves a point from the table's view-relative coordinates to those of the bounds.
Point Offset(Point point, const Rect& bounds)
{
    return {point.h + bounds.left, point.v + bounds.top};
}

} // namespace

CMyToolOptionsView::CMyToolOptionsView(CViewHandler* handler, const Rect& bounds)
    : CView(handler, bounds)
{
    identifier = viewIdentifier;
    m_highlight = HighlightRect(m_shape);
}

// Shape 8 is in column 2 and row 1, so its frame starts at 70, 35 from the view's corner. Frames
// are 40 wide at a spacing of 35, so neighbouring ones overlap by 5; this centres the first on its
// stamp at 20, 20.
Rect CMyToolOptionsView::HighlightRect(uint8_t shape) const
{
    const Rect& bounds = Bounds();
    int32_t left = bounds.left + cellSpacing * (shape % columns);
    int32_t top = bounds.top + cellSpacing * (shape / columns);
    return {left, top, left + highlightSize, top + highlightSize};
}

void CMyToolOptionsView::Draw(GraphicsContext* context, const Rect&, int16_t)
{
    const Rect& bounds = Bounds();
    UGraphics::DrawGroupBox(context, m_highlight, nullptr, 0);
    UGraphics::SetColour(context, Colours::Black);
    UGraphics::SetPenSize(context, 2);
    for (const Stamp& stamp : stamps) {
        Point from = Offset(stamp.from, bounds);
        Point to = Offset(stamp.to, bounds);
        switch (stamp.kind) {
        case Stamp::Square:
            UGraphics::FillRectangle(context, {from.h, from.v, to.h, to.v});
            break;
        case Stamp::Circle:
            UGraphics::DrawOval(context, {from.h, from.v, to.h, to.v}, shapeMode_Fill);
            break;
        case Stamp::Line:
            UGraphics::DrawLine(context, from, to, 0);
            break;
        }
    }
}

void CMyToolOptionsView::MouseDown(const MouseEvent& event)
{
    CView::MouseDown(event);
    // A double click only reports the hit and leaves the choice as it stands.
    if (event.modifiers & modifier_DoubleClick) {
        Hit(hit_Activated, 0, 0);
        return;
    }
    SelectAt(event.h, event.v);
}

void CMyToolOptionsView::MouseMove(const MouseEvent& event)
{
    CView::MouseMove(event);
    // Dragging with the button held moves the choice along with the pointer.
    if (IsButtonDown())
        SelectAt(event.h, event.v);
}

void CMyToolOptionsView::SelectAt(int32_t x, int32_t y)
{
    const Rect& bounds = Bounds();
    // The right and bottom limits are six columns and three rows of 35, which keeps points beyond
    // the last cells from being counted into another row.
    Rect chooser{bounds.left + 5, bounds.top + 5, bounds.left + 210, bounds.top + 105};
    if (!UGraphics::PointInRect(chooser, {x, y}))
        return;
    // A point 80 across and 40 down gives row 1 and column 2, so 1 * 6 + 2 = 8.
    SelectShape(
        uint8_t((y - bounds.top) / cellSpacing * columns + (x - bounds.left) / cellSpacing));
}

void CMyToolOptionsView::SelectShape(uint8_t shape)
{
    if (shape >= std::size(stamps))
        return;
    m_shape = shape;
    // The old frame is saved before it is replaced, so that one refresh of the union erases it and
    // draws the new one.
    Rect old = m_highlight;
    m_highlight = HighlightRect(m_shape);
    Rect both;
    UGraphics::UnionRectInto(old, m_highlight, both);
    Refresh(both);
}
