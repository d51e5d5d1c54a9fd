/*
 * Lists the windows that ask the user something, with their texts and buttons. A window's view
 * tree is walked first and the findings are kept in two vectors, because whether the window is
 * listed can depend on its having buttons. Only then is its JSON written. Container offsets are
 * added up on the way down, so button positions are relative to the window's content.
 */
#include "app/automation/DialogDescription.h"

#include "app/automation/JsonWriter.h"
#include "framework/views/CButtonView.h"
#include "framework/views/CContainerView.h"
#include "framework/views/CLabelView.h"
#include "framework/views/CWindow.h"
#include "framework/window/UWindow.h"
#include "framework/window/UWindowRecord.h"
#include "platform/display/ManagedWindow.h"
#include "platform/display/WindowManager.h"

#include <string>
#include <vector>

namespace {

struct DialogButton
{
    std::string title;
    Rect bounds; // window content coordinates
};

// Collects the texts and buttons of the visible views of a tree whose origin lies at (h, v) in
// the window's content.
void CollectViews(CViewContainer& container, int32_t h, int32_t v, std::vector<std::string>& texts,
                  std::vector<DialogButton>& buttons)
{
    CView* view = nullptr;
    for (uint32_t cursor = 0; container.NextView(view, cursor);) {
        // An invisible container hides its content too, since it is not entered.
        if (!view->IsVisible())
            continue;
        // Relative to the container, so h and v are added: a button at left 5 in a container at
        // left 20 of the window is recorded at 25. The same sum is handed down to the next level.
        const Rect& bounds = view->Bounds();
        if (auto* label = dynamic_cast<CLabelView*>(view))
            texts.emplace_back(label->Text());
        else if (auto* button = dynamic_cast<CButtonView*>(view))
            buttons.push_back(
                {std::string(button->Title()),
                 {bounds.left + h, bounds.top + v, bounds.right + h, bounds.bottom + v}});
        else if (auto* inner = dynamic_cast<CContainerView*>(view))
            CollectViews(*inner, h + bounds.left, v + bounds.top, texts, buttons);
    }
}

} // namespace

void WriteVisibleDialogs(JsonWriter& json)
{
    // Present even without dialogs, as an empty array.
    json.Key("dialogs").BeginArray();
    if (UWindow::WindowsAreOpen()) {
        for (platform::ManagedWindow* window : UWindow::TheWindowManager().WindowsFrontToBack()) {
            auto* record = dynamic_cast<UWindowRecord*>(window->Listener());
            if (!window->IsVisible() || !record)
                continue;
            // New for each window, so nothing carries over from the one before.
            std::vector<std::string> texts;
            std::vector<DialogButton> buttons;
            // A window without an owner has no views to collect from. It is still listed if its
            // kind is Dialog, with both arrays empty.
            if (auto* owner = static_cast<CWindow*>(record->owner))
                CollectViews(*owner, 0, 0, texts, buttons);
            // The user-info and incoming-redirect questions are document windows with buttons.
            if (window->Kind() != platform::WindowKind::Dialog && buttons.empty())
                continue;
            // Nothing is written for a window before this point, so one passed over above leaves
            // no half-finished object.
            json.BeginObject();
            json.Key("title").String(window->Title());
            json.Key("texts").BeginArray();
            for (const std::string& text : texts)
                json.String(text);
            json.EndArray();
            json.Key("buttons").BeginArray();
            for (const DialogButton& button : buttons) {
                json.BeginObject();
                json.Key("title").String(button.title);
                json.Key("x").Number(button.bounds.left);
                json.Key("y").Number(button.bounds.top);
                // Width and height instead of the far corner: left 10 and right 90 give 80. Half
                // of it added to x is the button's middle.
                json.Key("w").Number(button.bounds.right - button.bounds.left);
                json.Key("h").Number(button.bounds.bottom - button.bounds.top);
                json.EndObject();
            }
            json.EndArray();
            json.EndObject();
        }
    }
    json.EndArray();
}
