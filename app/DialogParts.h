#pragma once

#include "framework/graphics/URect.h"

#include <cstdint>
#include <string>

class CButtonView;
class CCheckBoxView;
class CContainerView;
class CLabelView;
class CTextView;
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

// A one-line text field in a sunken frame, in the interface font at that size. Return never
// breaks its line: the dialog's default button takes it. The first field made in a container
// has the keyboard.
CTextView* AddTextField(CContainerView* root, const Rect& bounds, int32_t fontSize = 8);
// At most maximum characters.
std::string FieldText(const CTextView* field, uint32_t maximum = 255);
void SetFieldText(CTextView* field, const std::string& text);
// Selects the field's whole text and gives it the keyboard, through every container above it, so
// that typing replaces the text whatever had the keyboard before.
void SelectWholeText(CTextView* field);

} // namespace DialogParts
