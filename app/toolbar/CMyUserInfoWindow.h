#pragma once

#include "app/PrivilegeBoxes.h"
#include "collab/ConnectionsList.h"
#include "framework/views/CWindow.h"

#include <cstdint>

// "Info for <name>": one user's privileges as check boxes, built for each opening. A box whose
// condition is off (Can Draw without Can View WhiteBoard, Can Paste without Can Draw, Can
// Participate in Chat without Can View Chat) is unchecked and disabled.
class CMyUserInfoWindow : public CWindow
{
public:
    static constexpr uint32_t setIdentifier = 305;
    static constexpr uint32_t cancelIdentifier = 306;
    static constexpr uint32_t viewWhiteboardIdentifier = 307;
    static constexpr uint32_t drawIdentifier = 308;
    static constexpr uint32_t viewChatIdentifier = 309;

    explicit CMyUserInfoWindow(const ConnectionsList::Entry& user);

    // After a click on a box that others depend on.
    void KeepDependencies() { m_boxes.KeepDependencies(); }
    // Each checked box's bit.
    uint32_t Privileges() const { return m_boxes.Privileges(); }
    uint32_t UserId() const { return m_userId; }

private:
    uint32_t m_userId;
    PrivilegeBoxes m_boxes;
};
