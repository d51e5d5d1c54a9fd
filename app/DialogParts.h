#pragma once

#include "framework/graphics/URect.h"

#include <cstdint>
#include <string>

class CButtonView;
class CCheckBoxView;
class CContainerView;
class CLabelView;
class CWindow;

// The pieces the program's small dialogs are made of, in the interface font, shown.
namespace DialogParts {

enum class ButtonRole
{
    Plain,
    Default, // pressed by Return
    Cancel,  // pressed by Escape
};

// The dialog's root view, filling its content, with the window's title set.
CContainerView* NewRoot(CWindow& window, const std::string& title);
CLabelView* AddLabel(CContainerView* root, const Rect& bounds, const std::string& text);
CCheckBoxView* AddCheckBox(CContainerView* root, const Rect& bounds, const std::string& title);
CButtonView* AddButton(CContainerView* root, const Rect& bounds, const std::string& title,
                       uint32_t identifier, ButtonRole role = ButtonRole::Plain);

} // namespace DialogParts
