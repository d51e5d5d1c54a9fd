#pragma once

#include "framework/data/UMemory.h"

#include <cstdint>
#include <string_view>

struct TextStyle;

// The text and font a control owns: the characters in a handle (none until set, no
// terminator) and a font record that is disposed of when replaced or when the control goes.
class ControlText
{
public:
    ControlText() = default;
    ~ControlText();

    void SetText(const void* text, uint32_t length);
    // Takes the record over; the old one is disposed of (shared records never are).
    void SetFont(TextStyle* font);

    // Valid until the text is next set.
    std::string_view Text() const;
    bool IsEmpty() const { return Text().empty(); }
    TextStyle* Font() const { return m_font; }

    ControlText(const ControlText&) = delete;
    ControlText& operator=(const ControlText&) = delete;

private:
    Handle m_text = nullptr;
    TextStyle* m_font = nullptr;
};
