#pragma once

#include "framework/views/CWindow.h"

class CMyWBView;

// The whiteboard window: a document window with a white background, not resizable, holding
// only the canvas over its whole content.
class CMyWBWindow : public CWindow
{
public:
    // bounds is the content rectangle; the canvas takes all of it.
    explicit CMyWBWindow(const Rect& bounds);
    ~CMyWBWindow() override;

    CMyWBView& Canvas() const { return *m_canvas; }

private:
    CMyWBView* m_canvas = nullptr; // the root view, owned through the window
};
