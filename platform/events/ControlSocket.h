#pragma once

#include "platform/PlatformStatus.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

// A line-based Unix-domain stream socket server for one client at a time, read by the event
// wait. Each complete line goes to the request callback; answers are written with Reply.
// Reading stops while a request is being answered, so requests are handled one by one.
class ControlSocket
{
public:
    using RequestHandler = std::function<void(const std::string& line)>;

    // Listens at path (replacing what is there); on failure socket stays empty.
    static Status Open(const std::string& path, RequestHandler handler,
                       std::unique_ptr<ControlSocket>& socket);
    ~ControlSocket();

    // Sends one answer line and reads on.
    void Reply(const std::string& line);

    ControlSocket(const ControlSocket&) = delete;
    ControlSocket& operator=(const ControlSocket&) = delete;

private:
    ControlSocket(const std::string& path, RequestHandler handler, int listener);

    void AcceptClient();
    void ReadClient();
    void DropClient();
    void HandleBufferedLines();

    std::string m_path;
    RequestHandler m_handler;
    int m_listener = -1;
    int m_client = -1;
    unsigned m_listenerWatch = 0;
    unsigned m_clientWatch = 0;
    std::string m_input;
    bool m_awaitingReply = false;
    // Posted calls hold it weakly, so a socket closed before they run is never touched.
    std::shared_ptr<ControlSocket*> m_alive;
};

} // namespace platform
