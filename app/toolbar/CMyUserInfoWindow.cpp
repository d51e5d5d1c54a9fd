#include "app/toolbar/CMyUserInfoWindow.h"

#include "framework/data/CountedString.h"
#include "framework/data/UText.h"
#include "framework/views/CButtonView.h"
#include "framework/views/CCheckBoxView.h"
#include "framework/views/CContainerView.h"
#include "framework/views/CLabelView.h"
#include "shared/SharedNumbers.h"

#include <cstring>
#include <string_view>

namespace {

CContainerView* RootOf(CWindow* window)
{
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
    button->SetTitle(title.data(), uint32_t(title.size()));
    button->identifier = identifier;
    button->SetVisible(true);
    return button;
}

struct BoxRow
{
    const char* title;
    uint32_t privilege;
    int32_t left;
    uint32_t identifier; // of the boxes that others depend on
};

constexpr BoxRow boxRows[] = {
    {"Can View WhiteBoard", Privilege::ViewWhiteboard, 20,
     CMyUserInfoWindow::viewWhiteboardIdentifier},
    {"Can Draw", Privilege::Draw, 40, CMyUserInfoWindow::drawIdentifier},
    {"Can Paste", Privilege::Paste, 60, 0},
    {"Can View Chat", Privilege::ViewChat, 20, CMyUserInfoWindow::viewChatIdentifier},
    {"Can Participate in Chat", Privilege::Chat, 40, 0},
    {"Can Change Other Users' Privileges", Privilege::ChangeOthers, 20, 0},
};

// Which box may only be checked while which other one is.
struct Dependency
{
    int dependent;
    int condition;
};
constexpr Dependency dependencies[] = {{1, 0}, {2, 1}, {4, 3}};

} // namespace

CMyUserInfoWindow::CMyUserInfoWindow(const ConnectionsList::Entry& user)
    : CWindow({0, 0, 290, 300}, windowKind_Document), m_userId(user.userId)
{
    unsigned char name[CountedString::bufferSize];
    CountedString::FromText(name, user.name);
    char title[256];
    uint32_t length = UText::FormatText(title, sizeof title - 1, "Info for %#s", name);
    uint8_t countedTitle[CountedString::bufferSize];
    CountedString::FromText(countedTitle, std::string_view(title, length));
    UWindow::SetTitle(NativeWindow(), countedTitle);

    CContainerView* root = RootOf(this);
    AddLabel(root, {10, 10, 95, 26}, "User Name:");
    AddLabel(root, {95, 10, 280, 26}, user.name);
    AddLabel(root, {10, 30, 95, 46}, "IP Address:");
    AddLabel(root, {95, 30, 280, 46}, "(not yet implemented)");
    AddLabel(root, {10, 56, 280, 72}, "User's Privileges:");
    for (int i = 0; i < boxCount; ++i) {
        const BoxRow& row = boxRows[i];
        int32_t top = 78 + 22 * i;
        auto* box = new CCheckBoxView(root, {row.left, top, 280, top + 18});
        box->SetTitle(row.title, uint32_t(std::strlen(row.title)));
        box->identifier = row.identifier;
        box->SetValue((user.privileges & row.privilege) ? 1 : 0);
        box->SetVisible(true);
        m_boxes[i] = box;
    }
    AddButton(root, {110, 262, 190, 286}, "Set", setIdentifier)->SetDefault(true);
    AddButton(root, {200, 262, 280, 286}, "Cancel", cancelIdentifier);
    KeepDependencies();
}

void CMyUserInfoWindow::KeepDependencies()
{
    // In order, so that unchecking Can Draw also takes Can Paste along.
    for (auto [dependent, condition] : dependencies) {
        CCheckBoxView* box = m_boxes[dependent];
        bool allowed = m_boxes[condition]->Value() != 0;
        box->SetEnabled(allowed);
        if (!allowed)
            box->SetValue(0);
    }
}

uint32_t CMyUserInfoWindow::Privileges() const
{
    uint32_t privileges = 0;
    for (int i = 0; i < boxCount; ++i) {
        if (m_boxes[i]->Value())
            privileges |= boxRows[i].privilege;
    }
    return privileges;
}
