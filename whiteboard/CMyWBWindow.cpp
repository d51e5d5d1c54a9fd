#include "whiteboard/CMyWBWindow.h"

#include "framework/views/ViewRects.h"
#include "whiteboard/CMyWBView.h"

CMyWBWindow::CMyWBWindow(const Rect& bounds)
    : CWindow(bounds, windowKind_Document, windowFlag_WhiteBackground)
{
    m_canvas = new CMyWBView(this, {0, 0, RectWidth(bounds), RectHeight(bounds)});
    m_canvas->SetVisible(true);
    // The canvas copies its picture over every pixel it is asked to draw.
    UWindow::SetContentOpaque(NativeWindow(), true);
}

CMyWBWindow::~CMyWBWindow() = default;
