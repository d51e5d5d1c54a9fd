/*
 * Builds the common parts of the dialogs and handles the text and keyboard focus of their fields.
 * NewRoot comes first, since the Add functions need a container to put their views in. They finish
 * and show each view before returning it, and record default and cancel buttons and the first
 * focus in that container. The field functions work later on what AddTextField returned.
 */
#include "app/DialogParts.h"

#include "framework/data/CountedString.h"
#include "framework/graphics/UFontIdentifier.h"
#include "framework/graphics/UFontRecord.h"
#include "framework/views/CButtonView.h"
#include "framework/views/CCheckBoxView.h"
#include "framework/views/CContainerView.h"
#include "framework/views/CLabelView.h"
#include "framework/views/CScrollerView.h"
#include "framework/views/CTextView.h"
#include "framework/views/CWindow.h"
#include "framework/views/UTextEdit.h"
#include "framework/views/ViewRects.h"

#include <algorithm>

namespace DialogParts {

// Takes just the width and height from the window's bounds; the root starts at 0, 0, so the parts
// are placed relative to the content and not to the screen.
CContainerView* NewRoot(CWindow& window, const std::string& title)
{
    uint8_t counted[CountedString::bufferSize];
    CountedString::FromText(counted, title);
    UWindow::SetTitle(window.NativeWindow(), counted);
    Rect content = UWindow::GetBounds(window.NativeWindow());
    auto* root = new CContainerView(&window, {0, 0, RectWidth(content), RectHeight(content)});
    root->SetVisible(true);
    return root;
}

CLabelView* AddLabel(CContainerView* root, const Rect& bounds, const std::string& text)
{
    auto* label = new CLabelView(root, bounds);
    label->SetFont(UGraphics::GetDefaultFontRecord());
    label->SetText(text.data(), uint32_t(text.size()));
    label->SetVisible(true);
    return label;
}

CCheckBoxView* AddCheckBox(CContainerView* root, const Rect& bounds, const std::string& title)
{
    auto* box = new CCheckBoxView(root, bounds);
    box->SetFont(UGraphics::GetDefaultFontRecord());
    box->SetTitle(title.data(), uint32_t(title.size()));
    box->SetFocusable(true);
    box->SetVisible(true);
    return box;
}

CButtonView* AddButton(CContainerView* root, const Rect& bounds, const std::string& title,
                       uint32_t identifier, ButtonRole role)
{
    auto* button = new CButtonView(root, bounds);
    button->SetFont(UGraphics::GetDefaultFontRecord());
    button->SetTitle(title.data(), uint32_t(title.size()));
    button->identifier = identifier;
    button->SetFocusable(true);
    button->SetVisible(true);
    // The container holds one button for each of these roles, so a second button with the same
    // role takes the first one's place there. A default button is also told of its role itself; a
    // cancel button is known just to the container.
    if (role == ButtonRole::Default) {
        button->SetDefault(true);
        root->defaultButton = button;
    } else if (role == ButtonRole::Cancel) {
        root->cancelButton = button;
    }
    return button;
}

CTextView* AddTextField(CContainerView* root, const Rect& bounds, int32_t fontSize)
{
    CTextView* field = nullptr;
    // Makes both the frame and the text view inside it, and hands the latter back through field.
    // The frame is what gets shown and focused, while callers receive the field.
    CScrollerView* frame = NewScrollingTextView(root, bounds, scroller_SunkenFrame, field);
    field->SetTextFont(FontIdentifier(fontId_System), fontSize, 0);
    field->SetReturnReports(true);
    frame->SetVisible(true);
    // Later fields find a focus view already set and leave it alone, so the order in which fields
    // are made decides where typing starts.
    if (!root->FocusView())
        root->SetFocusView(frame);
    return field;
}

std::string FieldText(const CTextView* field, uint32_t maximum)
{
    // Makes room for the text or for maximum characters, whichever is less, then shrinks to the
    // count actually copied. An empty field gives an empty string.
    std::string text(std::min(UTextEdit::GetTextLength(field->Edit()), maximum), '\0');
    text.resize(UTextEdit::GetEditText(field->Edit(), text.data(), uint32_t(text.size())));
    return text;
}

void SetFieldText(CTextView* field, const std::string& text)
{
    field->SetText(text.data(), uint32_t(text.size()));
}

void SelectWholeText(CTextView* field)
{
    // Climbs from the field through its handlers, and each container on the way is pointed at the
    // view just below it. Setting the nearest container alone would leave an outer one with its
    // focus on another branch. Handlers that are views but not containers are passed over, and the
    // climb ends at the first that is not a view, or when there is none.
    CView* view = field;
    while (CViewHandler* handler = view->Handler()) {
        if (auto* container = dynamic_cast<CContainerView*>(handler))
            container->SetFocusView(view);
        view = dynamic_cast<CView*>(handler);
        if (!view)
            break;
    }
    Rect changed{};
    // The largest unsigned value as the end stands for the end of the text, whatever its length.
    // The field is redrawn just where SetSelection reports a change.
    if (UTextEdit::SetSelection(field->Edit(), 0, uint32_t(-1), &changed))
        field->Refresh(changed);
}

} // namespace DialogParts
