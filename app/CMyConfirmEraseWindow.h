#pragma once

#include "framework/views/CWindow.h"

class CCheckBoxView;

// "Confirm Erase": guards erasing the whole whiteboard. Built once, shown and hidden.
class CMyConfirmEraseWindow : public CWindow
{
public:
    static constexpr uint32_t okIdentifier = 300;
    static constexpr uint32_t cancelIdentifier = 301;

    CMyConfirmEraseWindow();

    // Shows the dialog with "Don't ask again" unchecked.
    void Ask();
    bool DontAskAgain() const;

private:
    CCheckBoxView* m_dontAskAgain;
};
