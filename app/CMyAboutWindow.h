#pragma once

#include "framework/views/CWindow.h"

// "About Quillboard": the program's pictures and version. Built each time it is shown.
class CMyAboutWindow : public CWindow
{
public:
    static constexpr uint32_t okIdentifier = 250;

    CMyAboutWindow();

    // Shows the box and waits until its "OK" is pressed.
    void Run();
};
