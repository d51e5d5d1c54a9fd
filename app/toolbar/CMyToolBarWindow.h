#pragma once

#include "framework/views/CWindow.h"

#include <cstdint>
#include <string>

class CIconButtonView;
class CMyConnectionsListView;
class CMyLocalAddressView;
class CPictureView;

// "Quillboard Status": the connect or disconnect button, the chat, options, about and quit
// buttons, the people of the group, a picture of the connection's state and this copy's own
// address. The list stretches with the window; the about and quit buttons keep to its right.
class CMyToolBarWindow : public CWindow
{
public:
    static constexpr uint32_t connectIdentifier = 230;
    static constexpr uint32_t disconnectIdentifier = 231;
    static constexpr uint32_t optionsIdentifier = 234;
    static constexpr uint32_t chatIdentifier = 275;
    static constexpr uint32_t quitIdentifier = 10002;
    static constexpr uint32_t aboutIdentifier = 10003;

    // bounds is the content rectangle; the window is resizable, at least 150 x 200.
    explicit CMyToolBarWindow(const Rect& bounds);

    // Shows the StatusPicture, and the connect button only while there is no connection.
    void SetStatus(int status);
    void SetLocalAddress(const std::string& text);

    int Status() const { return m_status; }
    CMyConnectionsListView& ConnectionsView() const { return *m_connections; }
    const CMyLocalAddressView& LocalAddress() const { return *m_address; }

private:
    CIconButtonView* m_connect = nullptr;
    CIconButtonView* m_disconnect = nullptr;
    CMyConnectionsListView* m_connections = nullptr;
    CPictureView* m_statusPicture = nullptr;
    CMyLocalAddressView* m_address = nullptr;
    int m_status = 0;
};
