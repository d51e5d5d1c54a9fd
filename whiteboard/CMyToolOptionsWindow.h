#pragma once

#include "framework/views/CWindow.h"

#include <cstdint>

class CMyToolOptionsView;

// The brush shape dialog: the chooser of the eighteen stamps and its OK button.
class CMyToolOptionsWindow : public CWindow
{
public:
    // The chooser's double click and the OK button both report this identifier.
    static constexpr uint32_t okIdentifier = 255;

    CMyToolOptionsWindow();

    uint8_t SelectedShape() const;
    CMyToolOptionsView& Chooser() const { return *m_chooser; }

private:
    CMyToolOptionsView* m_chooser = nullptr;
};
