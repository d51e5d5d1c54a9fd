#pragma once

#include "platform/PlatformStatus.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// A line-based Unix-domain stream socket server for one client at a time, read by the event
// wait. Each complete line goes to the request callback; answers are written with Reply.
// Reading stops while a request is being answered, so requests are handled one by one.
// Answers are written without ever waiting: what the client has not read yet is kept, and a
// client that leaves more than maximumUnreadOutput bytes unread is disconnected.
class ControlSocket
{
public:
    using RequestHandler = std::function<void(const std::string& line)>;
    using ClientId = uint64_t;

    static constexpr size_t maximumUnreadOutput = 4 * 1024 * 1024;

    // Listens at path (replacing what is there); on failure socket stays empty.
    static Status Open(const std::string& path, RequestHandler handler,
                       std::unique_ptr<ControlSocket>& socket);
    ~ControlSocket();

    // The client whose request is being handled; answers name it, so that an answer that
    // comes after its client left is not given to the next one.
    ClientId CurrentClient() const { return m_clientId; }
    // Sends one answer line to that client and reads on.
    void Reply(ClientId client, const std::string& line);

    ControlSocket(const ControlSocket&) = delete;
    ControlSocket& operator=(const ControlSocket&) = delete;

private:
    ControlSocket(const std::string& path, RequestHandler handler, int listener);

    void AcceptClient();
    void ReadClient();
    void WriteClient();
    void DropClient();
    void HandleBufferedLines();
    void UpdateInterest();

    std::string m_path;
    RequestHandler m_handler;
    int m_listener = -1;
    int m_client = -1;
    unsigned m_listenerWatch = 0;
    unsigned m_clientWatch = 0;
    ClientId m_clientId = 0;
    std::string m_input;
    std::string m_output;
    bool m_awaitingReply = false;
    // Posted calls hold it weakly, so a socket closed before they run is never touched.
    std::shared_ptr<ControlSocket*> m_alive;
};

} // namespace platform
