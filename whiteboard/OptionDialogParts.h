#pragma once

#include "framework/graphics/URect.h"

#include <cstdint>
#include <string>

class CButtonView;
class CContainerView;
class CScrollerView;
class CTextView;
class CWindow;

// The pieces the tool option dialogs are made of, each made visible in its container.
namespace OptionDialogParts {

// The container filling a dialog of that content size, with the title given to the window.
CContainerView* NewRoot(CWindow& window, int32_t width, int32_t height, const char* title);
// "OK" at (width - 80, height - 36, width - 10, height - 10), the container's default button.
CButtonView* NewOkButton(CContainerView& root, int32_t width, int32_t height, uint32_t identifier);
// "Cancel" left of the OK button, (width - 160, height - 33, width - 90, height - 13), the
// container's cancel button.
CButtonView* NewCancelButton(CContainerView& root, int32_t width, int32_t height,
                             uint32_t identifier);
void NewLabel(CContainerView& root, const Rect& bounds, const char* text);
void NewBox(CContainerView& root, const Rect& bounds);
// A text field: the text view in the scroller that frames it and takes the keyboard for it.
struct Field
{
    CScrollerView* scroller = nullptr;
    CTextView* text = nullptr;
};

Field NewField(CContainerView& root, const Rect& bounds, const char* text);
std::string FieldText(const Field& field);
void SetFieldText(const Field& field, const std::string& text);
// Selects the field's whole text and gives it the keyboard.
void SelectField(CContainerView& root, const Field& field);

// A field's number in C notation: decimal, hexadecimal after "0x", octal after a leading "0";
// reading stops at the first character that does not fit, and nothing readable reads as 0. Only
// the first 63 characters count. Numbers beyond 32 bits read as the nearest 32-bit one.
uint32_t ReadUnsigned(const std::string& text);
int32_t ReadSigned(const std::string& text);

} // namespace OptionDialogParts
