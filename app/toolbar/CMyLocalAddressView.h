#pragma once

#include "framework/views/CView.h"

#include <cstdint>
#include <string>

// This copy's own network address, which its user reads out to others so they can connect.
// Where drags exist a press would drag the address as text; this platform has none.
class CMyLocalAddressView : public CView
{
public:
    CMyLocalAddressView(CViewHandler* handler, const Rect& bounds);

    void Draw(GraphicsContext* context, const Rect& update, int16_t depth) override;

    // At most 255 characters; redraws.
    void SetText(const std::string& text);
    const std::string& Text() const { return m_text; }
    int32_t DrawnWidth() const { return m_drawnWidth; }

private:
    std::string m_text = "(not available)";
    int32_t m_drawnWidth = 0;
};
