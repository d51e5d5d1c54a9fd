#pragma once

#include "framework/window/CApplication.h"

#include <cstdint>

constexpr uint32_t msg_LeaveHost = 1000;
constexpr uint32_t msg_ConnectTo = 1001;

// The program's application object: it owns every window, the preferences held in memory and
// all collaboration state, for the whole run.
class CMyApplication : public CApplication
{
public:
    CMyApplication();
    ~CMyApplication() override;

    void Initialize();

    void UserQuit() override;
    void Hit(CWindow* window, const HitRecord& hit) override;
    void Message(void* object, uint32_t type, const void* data, uint32_t size) override;

    // What the automation channel and the tool bar read.
    const unsigned char* UserName() const { return m_userName; }
    uint32_t OwnPrivileges() const { return m_ownPrivileges; }
    bool NotGuest() const { return m_notGuest; }
    uint32_t HostLinkState() const { return m_hostLinkState; }

private:
    uint32_t m_hostLinkState = 0;
    uint8_t* m_hostBuffer = nullptr;
    uint32_t m_hostBufferSize = 0;
    unsigned char m_userName[256];
    uint32_t m_ownPrivileges = 63;
    bool m_notGuest = true;
};
