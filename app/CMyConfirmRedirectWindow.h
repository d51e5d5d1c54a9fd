#pragma once

#include "framework/views/CWindow.h"

#include <string>

class CCheckBoxView;

// "Confirm Redirect": the copy this one connected to sends it on to its host; asks whether to
// follow. Built for each redirect; it keeps the host's address for "Connect".
class CMyConfirmRedirectWindow : public CWindow
{
public:
    static constexpr uint32_t connectIdentifier = 310;
    static constexpr uint32_t cancelIdentifier = 311;

    CMyConfirmRedirectWindow(const std::string& redirectingName, const std::string& hostAddress);

    const std::string& HostAddress() const { return m_hostAddress; }
    bool DontAskAgain() const;

private:
    std::string m_hostAddress;
    CCheckBoxView* m_dontAskAgain;
};
