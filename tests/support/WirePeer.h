#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A small peer that speaks the collaboration protocol over a real TCP connection, for tests.
// It never blocks the test's own event loop: Pump reads what has arrived.
class WirePeer
{
public:
    struct Message
    {
        uint32_t userId;
        uint16_t type;
        std::vector<uint8_t> payload;
    };

    WirePeer() = default;
    ~WirePeer();
    WirePeer(const WirePeer&) = delete;
    WirePeer& operator=(const WirePeer&) = delete;

    // Connects to address:port; false when refused.
    bool Connect(const std::string& address, uint16_t port);
    // Listens on address:port and accepts one connection with Accept.
    bool Listen(const std::string& address, uint16_t port);
    bool Accept();
    // Accept, tried until a connection comes or the time is up.
    bool AcceptWithin(int milliseconds);
    // Takes the next connection waiting on another peer's listener (a side connection).
    bool AcceptFrom(WirePeer& listening);

    // Closes the connection and the listener.
    void Close();
    // Breaks the connection off: the other side sees a reset, not an orderly close.
    void Reset();

    void SendBytes(const std::vector<uint8_t>& bytes);
    void SendGreeting();
    void SendMessage(uint32_t userId, uint16_t type, const std::vector<uint8_t>& payload);
    void SendName(const std::string& name);

    // Reads whatever has arrived without waiting; notes when the other side has closed.
    void Pump();
    bool Closed() const { return m_closed; }
    std::vector<uint8_t>& Received() { return m_received; }
    // Takes the greeting and then whole messages from what has arrived.
    bool TakeGreeting(std::vector<uint8_t>& greeting);
    bool TakeMessage(Message& message);

    static std::vector<uint8_t> MainGreeting();

private:
    int m_socket = -1;
    int m_listener = -1;
    bool m_closed = false;
    std::vector<uint8_t> m_received;
};

// Loopback addresses of this test process's own (127.x.y.host), so tests that listen on the
// protocol's port can run side by side.
std::string UniqueLoopbackAddress(int host = 1);
