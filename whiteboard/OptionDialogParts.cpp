/*
 * Builds the views of a dialog and converts between field text and numbers. NewRoot comes first,
 * since the other builders place their views in the container it returns. Builders return the
 * views a dialog must refer to later, while labels and boxes are created and left to their
 * container. Field contents travel as strings through FieldText and SetFieldText, and the two
 * readers turn such strings into 32-bit numbers.
 */
#include "whiteboard/OptionDialogParts.h"

#include "framework/data/CountedString.h"
#include "framework/graphics/UFontRecord.h"
#include "framework/views/CBoxView.h"
#include "framework/views/CButtonView.h"
#include "framework/views/CContainerView.h"
#include "framework/views/CLabelView.h"
#include "framework/views/CScrollerView.h"
#include "framework/views/CTextView.h"
#include "framework/views/CWindow.h"
#include "framework/window/UWindow.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace OptionDialogParts {

namespace {

constexpr size_t readableCharacters = 63;

CButtonView* NewButton(CContainerView& root, const Rect& bounds, const char* title,
                       uint32_t identifier)
{
    auto* button = new CButtonView(&root, bounds);
    button->SetTitle(title, uint32_t(std::strlen(title)));
    button->SetFont(UGraphics::GetDefaultFontRecord());
    button->identifier = identifier;
    button->SetVisible(true);
    return button;
}

// The part of the text that is read, with its terminating zero.
std::string Readable(const std::string& text)
{
    // Cutting the text here keeps both readers to the same limit; shorter text passes unchanged.
    return text.substr(0, readableCharacters);
}

} // namespace

CContainerView* NewRoot(CWindow& window, int32_t width, int32_t height, const char* title)
{
    // The window takes its title as a counted string, so the C string is converted first.
    uint8_t counted[CountedString::bufferSize];
    CountedString::FromText(counted, title);
    UWindow::SetTitle(window.NativeWindow(), counted);
    auto* root = new CContainerView(&window, {0, 0, width, height});
    root->SetVisible(true);
    return root;
}

CButtonView* NewOkButton(CContainerView& root, int32_t width, int32_t height, uint32_t identifier)
{
    // In a 300 x 200 dialog this is (220, 164, 290, 190).
    auto* button =
        NewButton(root, {width - 80, height - 36, width - 10, height - 10}, "OK", identifier);
    button->SetDefault(true);
    root.defaultButton = button;
    return button;
}

CButtonView* NewCancelButton(CContainerView& root, int32_t width, int32_t height,
                             uint32_t identifier)
{
    // In a 300 x 200 dialog this is (140, 167, 210, 187): 10 to the left of OK, 6 lower in height,
    // and centred on the same line.
    auto* button =
        NewButton(root, {width - 160, height - 33, width - 90, height - 13}, "Cancel", identifier);
    root.cancelButton = button;
    return button;
}

void NewLabel(CContainerView& root, const Rect& bounds, const char* text)
{
    auto* label = new CLabelView(&root, bounds);
    label->SetFont(UGraphics::GetDefaultFontRecord());
    label->SetText(text, uint32_t(std::strlen(text)));
    label->SetVisible(true);
}

void NewBox(CContainerView& root, const Rect& bounds)
{
    auto* box = new CBoxView(&root, bounds);
    box->SetVisible(true);
}

Field NewField(CContainerView& root, const Rect& bounds, const char* text)
{
    Field field;
    // The call also fills in field.text, which SetFieldText needs below.
    field.scroller = NewScrollingTextView(&root, bounds, scroller_SunkenFrame, field.text);
    field.scroller->SetVisible(true);
    SetFieldText(field, text);
    return field;
}

std::string FieldText(const Field& field)
{
    std::string text(UTextEdit::GetTextLength(field.text->Edit()), '\0');
    // Trimmed to the count GetEditText returns, so no unused zeros stay at the end.
    text.resize(UTextEdit::GetEditText(field.text->Edit(), text.data(), uint32_t(text.size())));
    return text;
}

void SetFieldText(const Field& field, const std::string& text)
{
    field.text->SetText(text.data(), uint32_t(text.size()));
}

void SelectField(CContainerView& root, const Field& field)
{
    root.SetFocusView(field.scroller);
    // The largest end position covers the text whatever its length.
    UTextEdit::SetSelection(field.text->Edit(), 0, UINT32_MAX);
}

uint32_t ReadUnsigned(const std::string& text)
{
    // Base 0 lets the prefix choose the notation: "0x1F" reads as 31, "010" as 8 and "12abc" as
    // 12.
    unsigned long long value = std::strtoull(Readable(text).c_str(), nullptr, 0);
    // Limited before narrowing: 5000000000 becomes 4294967295 instead of losing its high bits.
    return uint32_t(std::min<unsigned long long>(value, UINT32_MAX));
}

int32_t ReadSigned(const std::string& text)
{
    long long value = std::strtoll(Readable(text).c_str(), nullptr, 0);
    // Limited at both ends: -3000000000 becomes -2147483648.
    return int32_t(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

} // namespace OptionDialogParts
