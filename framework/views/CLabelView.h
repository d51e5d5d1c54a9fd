#pragma once

#include "framework/views/CView.h"
#include "framework/views/ControlText.h"

class FontIdentifier;

// Text drawn into the bounds with word wrapping, aligned by its font record.
class CLabelView : public CView
{
public:
    CLabelView(CViewHandler* handler, const Rect& bounds);
    // Copies the counted text (none: no text) and takes the font record over.
    CLabelView(CViewHandler* handler, const Rect& bounds, const uint8_t* countedText,
               TextStyle* font);

    void Draw(GraphicsContext* context, const Rect& update, int16_t depth) override;

    virtual void SetText(const void* text, uint32_t length);
    void SetFont(TextStyle* font);
    // A new font record for that face, size and style, installed as with SetFont.
    void SetFontByName(const uint8_t* countedName, int32_t size, uint32_t style);

    std::string_view Text() const { return m_text.Text(); }
    TextStyle* Font() const { return m_text.Font(); }

private:
    ControlText m_text;
};
