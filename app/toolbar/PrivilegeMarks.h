#pragma once

#include <cstdint>
#include <vector>

// The icons that show a user's privileges in the connections list, from the right edge
// leftwards: Can Paste; Can Draw, or else Can View WhiteBoard; Can Participate in Chat, or
// else Can View Chat.
struct PrivilegeMark
{
    int32_t icon;
    int32_t width;
};

std::vector<PrivilegeMark> PrivilegeMarks(uint32_t privileges);
