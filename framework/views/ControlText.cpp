#include "framework/views/ControlText.h"

#include "framework/graphics/UFontRecord.h"

ControlText::~ControlText()
{
    UMemory::DisposeHandle(m_text);
    UGraphics::DisposeFontRecord(m_font);
}

void ControlText::SetText(const void* text, uint32_t length)
{
    if (!m_text)
        m_text = UMemory::NewHandleCopy(text, length);
    else
        UMemory::SetHandleData(m_text, text, length);
}

void ControlText::SetFont(TextStyle* font)
{
    if (font == m_font)
        return;
    UGraphics::DisposeFontRecord(m_font);
    m_font = font;
}

std::string_view ControlText::Text() const
{
    if (!m_text)
        return {};
    // Handles here are never purged or moved while the control lives, and the text is only
    // read between two calls that could change it.
    const uint8_t* data = UMemory::LockHandle(m_text);
    uint32_t size = UMemory::GetHandleSize(m_text);
    UMemory::UnlockHandle(m_text);
    return {reinterpret_cast<const char*>(data), size};
}
