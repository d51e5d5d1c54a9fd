/*
 * Describes the controls of the visible windows by walking the window list and then each window's
 * view tree. WriteViews writes the fields common to all views and recurses into containers, while
 * WriteKindFields adds what the concrete class has to offer. All of them write to one JsonWriter
 * in sequence, so an array or object begun here has to be ended before the next sibling is
 * written.
 */
#include "app/automation/ControlsJson.h"

#include "app/automation/JsonWriter.h"
#include "framework/views/CBoxView.h"
#include "framework/views/CButtonPopupView.h"
#include "framework/views/CButtonView.h"
#include "framework/views/CCheckBoxView.h"
#include "framework/views/CIconButtonView.h"
#include "framework/views/CLabelView.h"
#include "framework/views/CMenuListView.h"
#include "framework/views/CTabbedView.h"
#include "framework/views/CTextView.h"
#include "framework/views/CWindow.h"
#include "framework/views/UTextEdit.h"
#include "framework/window/UWindowRecord.h"
#include "platform/display/WindowManager.h"
#include "whiteboard/CMyWBWindow.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace {

// The view's own class name, as the program spells it.
std::string ClassName(const CView& view)
{
    // Applied to a reference to a polymorphic class, typeid gives the object's actual class, not
    // CView.
    const char* mangled = typeid(view).name();
    int status = 0;
    // The demangled name is allocated with malloc, hence free as the deleter. If demangling fails,
    // the mangled name is returned instead. Either way the characters are copied into the result
    // before the buffer is released.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : mangled;
}

void WriteRect(JsonWriter& json, const char* key, const Rect& rect)
{
    json.Key(key).BeginArray();
    json.Number(rect.left).Number(rect.top).Number(rect.right).Number(rect.bottom);
    json.EndArray();
}

// At most this much of a text view's text is listed (a chat log grows for the whole run); its
// whole length is given beside it.
constexpr uint32_t listedTextLimit = 65536;

void WriteText(JsonWriter& json, CTextView& view)
{
    EditRecord* edit = view.Edit();
    uint32_t length = UTextEdit::GetTextLength(edit);
    // Sized for the listed part only, then cut to the length GetEditText returns. A text of 100000
    // is listed up to 65536, with textLength still 100000.
    std::string text(std::min(length, listedTextLimit), '\0');
    text.resize(UTextEdit::GetEditText(edit, text.data(), uint32_t(text.size())));
    json.Key("text").String(text);
    json.Key("textLength").Number(length);
    // Written as they come, not limited to the part of the text that is listed.
    uint32_t start = 0, end = 0;
    UTextEdit::GetSelection(edit, start, end);
    json.Key("selection").BeginArray().Number(start).Number(end).EndArray();
}

void WriteSelection(JsonWriter& json, CSelectableItemsView& items)
{
    json.Key("selected").BeginArray();
    // Starts before the first item, as items count from 1. The loop has no step of its own:
    // GetNextSelected moves item on.
    for (uint32_t item = 0; items.GetNextSelected(item);)
        json.Number(item);
    json.EndArray();
}

void WriteMenu(JsonWriter& json, CMenuListView& menu)
{
    json.Key("items").BeginArray();
    // Items are numbered from 1, so the count itself is the last valid number.
    for (uint32_t item = 1; item <= menu.GetItemCount(); ++item)
        json.String(menu.ItemTitle(item));
    json.EndArray();
    WriteSelection(json, menu);
}

// What only some kinds of view have.
void WriteKindFields(JsonWriter& json, CView& view)
{
    // The first cast that succeeds decides, so a class must be tested before its base. A view that
    // matches none gets only the common fields.
    if (auto* label = dynamic_cast<CLabelView*>(&view)) {
        json.Key("text").String(label->Text());
    } else if (auto* button = dynamic_cast<CButtonView*>(&view)) {
        json.Key("title").String(button->Title());
    } else if (auto* iconButton = dynamic_cast<CIconButtonView*>(&view)) {
        json.Key("title").String(iconButton->Title());
    } else if (auto* box = dynamic_cast<CBoxView*>(&view)) {
        json.Key("title").String(box->Title());
    } else if (auto* check = dynamic_cast<CCheckBoxView*>(&view)) {
        json.Key("title").String(check->Title());
        json.Key("checked").Boolean(check->Value() != 0);
    } else if (auto* popup = dynamic_cast<CButtonPopupView*>(&view)) {
        json.Key("open").Boolean(popup->IsOpen());
        // The pop-up's window is asked for only while it is open, but its menu is listed in either
        // state.
        if (popup->IsOpen())
            WriteRect(json, "popup", UWindow::GetBounds(popup->PopupWindow()));
        if (CMenuListView* menu = popup->Menu())
            WriteMenu(json, *menu);
    } else if (auto* menu = dynamic_cast<CMenuListView*>(&view)) {
        // A menu list is also a CSelectableItemsView. If that were tested first, a menu would lose
        // its item titles.
        WriteMenu(json, *menu);
    } else if (auto* items = dynamic_cast<CSelectableItemsView*>(&view)) {
        json.Key("itemCount").Number(items->GetItemCount());
        WriteSelection(json, *items);
    } else if (auto* text = dynamic_cast<CTextView*>(&view)) {
        WriteText(json, *text);
    } else if (auto* tabs = dynamic_cast<CTabbedView*>(&view)) {
        json.Key("tabs").BeginArray();
        // Tabs count from 1, like menu items.
        for (uint16_t tab = 1; tab <= tabs->TabCount(); ++tab)
            json.String(tabs->TabTitle(tab));
        json.EndArray();
        json.Key("currentTab").Number(tabs->CurrentTab());
    }
}

// Lists the shown views under a holder, depth first; a pop-up's content lives in its own
// window and is described with the pop-up.
void WriteViews(JsonWriter& json, CViewContainer& holder, const Rect& windowContent)
{
    CView* view = nullptr;
    for (uint32_t cursor = 0; holder.NextView(view, cursor);) {
        // Skipping here also leaves out everything inside the view, since the recursion is further
        // down.
        if (!view->IsVisible() || view->State() == viewState_Hidden)
            continue;
        int32_t h = 0, v = 0;
        view->GetOriginInWindow(h, v);
        // A copy, so that shifting it does not move the view itself.
        Rect rect = view->Bounds();
        // Brings the rectangle into window content coordinates: with a left of 10, an h of 120 and
        // content starting at 100, the left becomes 30.
        UGraphics::OffsetRect(rect, h - windowContent.left, v - windowContent.top);
        json.BeginObject();
        json.Key("id").Number(view->identifier);
        json.Key("reference").Number(view->reference);
        json.Key("class").String(ClassName(*view));
        WriteRect(json, "rect", rect);
        json.Key("enabled").Boolean(view->IsEnabled());
        WriteKindFields(json, *view);
        // Closed before the recursion, so inner views follow their container in the same array
        // instead of being nested in it.
        json.EndObject();
        if (dynamic_cast<CPopupView*>(view))
            continue;
        if (auto* inner = dynamic_cast<CViewContainer*>(view))
            WriteViews(json, *inner, windowContent);
    }
}

} // namespace

void AddWindowControls(JsonWriter& json)
{
    // Written even when no window is open, so a script finds the key with an empty array.
    json.Key("controls").BeginArray();
    if (UWindow::WindowsAreOpen()) {
        for (platform::ManagedWindow* window : UWindow::TheWindowManager().WindowsFrontToBack()) {
            auto* record = dynamic_cast<UWindowRecord*>(window->Listener());
            // Pop-up windows have no CWindow; their content is listed with their pop-up view.
            auto* owner = record ? static_cast<CWindow*>(record->owner) : nullptr;
            // A missing record also leaves owner null, so this one test covers both, and record
            // can be used below.
            if (!window->IsVisible() || !owner || dynamic_cast<CMyWBWindow*>(owner))
                continue;
            json.BeginObject();
            json.Key("window").String(window->Title());
            json.Key("views").BeginArray();
            WriteViews(json, *owner, UWindow::GetBounds(record));
            json.EndArray();
            json.EndObject();
        }
    }
    json.EndArray();
}
