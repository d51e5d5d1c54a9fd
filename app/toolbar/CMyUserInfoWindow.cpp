/*
 * Builds the dialog that shows one user's name and privileges. The root container is made while
 * the members are initialised, because the check boxes need it as their parent; the constructor
 * body then sets the title, adds labels and buttons to the same root, and loads the privileges
 * into the boxes. The entry is read only during construction, and the user id is kept.
 */
#include "app/toolbar/CMyUserInfoWindow.h"

#include "framework/data/CountedString.h"
#include "framework/data/UText.h"
#include "framework/views/CButtonView.h"
#include "framework/views/CContainerView.h"
#include "framework/views/CLabelView.h"

#include <string_view>

namespace {

CContainerView* RootOf(CWindow* window)
{
    // Same size as the window the constructor asks for, so the two must change together.
    auto* root = new CContainerView(window, {0, 0, 290, 300});
    root->SetVisible(true);
    return root;
}

void AddLabel(CContainerView* root, const Rect& bounds, std::string_view text)
{
    uint8_t counted[CountedString::bufferSize];
    CountedString::FromText(counted, text);
    (new CLabelView(root, bounds, counted, nullptr))->SetVisible(true);
}

CButtonView* AddButton(CContainerView* root, const Rect& bounds, std::string_view title,
                       uint32_t identifier)
{
    auto* button = new CButtonView(root, bounds);
    // Takes pointer and length, so the title needs no terminating null.
    button->SetTitle(title.data(), uint32_t(title.size()));
    button->identifier = identifier;
    button->SetVisible(true);
    return button;
}

} // namespace

CMyUserInfoWindow::CMyUserInfoWindow(const ConnectionsList::Entry& user)
    : CWindow({0, 0, 290, 300}, windowKind_Document), m_userId(user.userId),
      m_boxes(RootOf(this), 20, 78, 280, 22,
              {viewWhiteboardIdentifier, drawIdentifier, viewChatIdentifier})
{
    unsigned char name[CountedString::bufferSize];
    CountedString::FromText(name, user.name);
    char title[256];
    // %#s reads a counted string, hence the conversion of the name first; "Ann" gives "Info for
    // Ann", length 12.
    uint32_t length = UText::FormatText(title, sizeof title - 1, "Info for %#s", name);
    uint8_t countedTitle[CountedString::bufferSize];
    CountedString::FromText(countedTitle, std::string_view(title, length));
    UWindow::SetTitle(NativeWindow(), countedTitle);

    // The cast relies on the window's view being the container RootOf made.
    auto* root = static_cast<CContainerView*>(View());
    AddLabel(root, {10, 10, 95, 26}, "User Name:");
    AddLabel(root, {95, 10, 280, 26}, user.name);
    AddLabel(root, {10, 30, 95, 46}, "IP Address:");
    AddLabel(root, {95, 30, 280, 46}, "(not yet implemented)");
    AddLabel(root, {10, 56, 280, 72}, "User's Privileges:");
    // Drawn as the default button, Set is also the one Return presses; Escape cancels.
    CButtonView* set = AddButton(root, {110, 262, 190, 286}, "Set", setIdentifier);
    set->SetDefault(true);
    root->defaultButton = set;
    root->cancelButton = AddButton(root, {200, 262, 280, 286}, "Cancel", cancelIdentifier);
    m_boxes.Set(user.privileges);
}
