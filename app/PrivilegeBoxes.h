#pragma once

#include <cstdint>

class CCheckBoxView;
class CContainerView;

// The six privilege check boxes, one under another and indented as they depend on each other:
// Can Draw needs Can View WhiteBoard, Can Paste needs Can Draw, Can Participate in Chat needs
// Can View Chat. A box whose condition is off is unchecked and disabled.
class PrivilegeBoxes
{
public:
    // What the three boxes that others depend on report when clicked.
    struct Identifiers
    {
        uint32_t viewWhiteboard, draw, viewChat;
    };

    // The first row's top-left corner; the rows reach to right.
    PrivilegeBoxes(CContainerView* root, int32_t left, int32_t top, int32_t right,
                   int32_t rowHeight, const Identifiers& identifiers);

    // Checks each box whose bit is set, then keeps the dependencies.
    void Set(uint32_t privileges);
    // After a click on a box that others depend on.
    void KeepDependencies();
    // Each checked box's bit.
    uint32_t Privileges() const;

    static constexpr int boxCount = 6;

private:
    // In the order shown: Can View WhiteBoard, Can Draw, Can Paste, Can View Chat, Can
    // Participate in Chat, Can Change Other Users' Privileges.
    CCheckBoxView* m_boxes[boxCount] = {};
};
