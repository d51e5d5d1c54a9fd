#pragma once

#include "framework/views/CWindow.h"

#include <string>

class CCheckBoxView;

// "Confirm Redirect Incoming": asks whether a newcomer may be sent on to this copy's host.
// Built for each newcomer and disposed of when answered.
class CMyConfirmRedirectIncomingWindow : public CWindow
{
public:
    static constexpr uint32_t allowIdentifier = 315;
    static constexpr uint32_t denyIdentifier = 316;

    explicit CMyConfirmRedirectIncomingWindow(const std::string& newcomerName);

    bool DontAskAgain() const;

private:
    CCheckBoxView* m_dontAskAgain;
};
