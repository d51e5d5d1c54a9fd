/*
 * Turns a set of privilege bits into the marks to draw, first the one that stands furthest right.
 */
#include "app/toolbar/PrivilegeMarks.h"

#include "shared/SharedNumbers.h"

namespace {

constexpr PrivilegeMark mark_Draw{710, 12};
constexpr PrivilegeMark mark_ViewWhiteboard{711, 12};
constexpr PrivilegeMark mark_Paste{712, 20};
constexpr PrivilegeMark mark_Chat{713, 12};
constexpr PrivilegeMark mark_ViewChat{714, 12};

} // namespace

std::vector<PrivilegeMark> PrivilegeMarks(uint32_t privileges)
{
    std::vector<PrivilegeMark> marks;
    if (privileges & Privilege::Paste)
        marks.push_back(mark_Paste);
    // The stronger privilege hides the weaker: Draw with ViewWhiteboard gives one mark, so all
    // five bits give three marks, and no bits an empty list.
    if (privileges & Privilege::Draw)
        marks.push_back(mark_Draw);
    else if (privileges & Privilege::ViewWhiteboard)
        marks.push_back(mark_ViewWhiteboard);
    if (privileges & Privilege::Chat)
        marks.push_back(mark_Chat);
    else if (privileges & Privilege::ViewChat)
        marks.push_back(mark_ViewChat);
    return marks;
}
