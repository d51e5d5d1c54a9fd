#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Real TCP connections on loopback addresses of this process's own, for the fuzz targets that
// feed bytes to the receive state machines through real sockets.
namespace fuzz {

// 127.a.b.host with a and b taken from the process id, so that fuzzing workers and test runs
// never share an address.
std::string LoopbackAddress(int host);

// One end of a connection, blocking only while it connects or accepts.
class RawConnection
{
public:
    RawConnection() = default;
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connect(const std::string& address, uint16_t port);
    // Takes one connection waiting on the listener; false when none comes in time.
    bool AcceptFrom(int listener);
    void Send(const uint8_t* bytes, size_t size);
    // Reads and throws away whatever has arrived.
    void Drain();
    void Close();
    bool IsOpen() const { return m_socket >= 0; }

private:
    int m_socket = -1;
};

// A plain listening socket; -1 when the address cannot be had.
int ListenOn(const std::string& address, uint16_t port);

// Runs the event wait and the framework queue until nothing more happens.
void RunUntilQuiet();

} // namespace fuzz
