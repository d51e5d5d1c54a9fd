#pragma once

#include "framework/views/CWindow.h"

#include <string>

class CMenuListView;
class CTextView;

// "Connect": asks for the address of the host to join, with the addresses used in this run in
// a pop-up beside the field. Built once, shown and hidden.
class CMyConnectWindow : public CWindow
{
public:
    static constexpr uint32_t connectIdentifier = 240;
    static constexpr uint32_t cancelIdentifier = 241;
    static constexpr uint32_t recentIdentifier = 242;

    CMyConnectWindow();

    // Shows the dialog with the whole address selected.
    void Ask();
    // At most 255 characters.
    std::string Address() const;
    // The address becomes the first of the recent ones, even when it is listed already.
    void RememberAddress(const std::string& address);
    // The recent address chosen in the pop-up replaces the field's text, which is selected.
    void TakeChosenAddress();

    CMenuListView& RecentAddresses() const { return *m_recent; }

private:
    CTextView* m_address = nullptr;
    CMenuListView* m_recent = nullptr;
};
