#pragma once

#include <cstdint>
#include <vector>

struct Transport;

// What the copy sends on its connections. Inside a batch (one handled notice, one local
// action) the bytes for each connection are gathered and go out in one write when the
// outermost batch ends, so that a relay fanned out to many guests, or a roster of many
// messages, is not sent as a train of small packets. Outside a batch bytes go out at once.
class LinkOutput
{
public:
    class Batch
    {
    public:
        explicit Batch(LinkOutput& output);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        LinkOutput& m_output;
    };

    void Send(Transport* transport, const uint8_t* bytes, uint32_t length);
    // Before a transport is disposed of: what was gathered for it goes out now, so that a link
    // being closed still gets the last words it was sent (a refused newcomer its 41).
    void Release(Transport* transport);

private:
    struct Pending
    {
        Transport* transport;
        std::vector<uint8_t> bytes;
    };

    void Flush();
    static void SendWhole(Pending& pending);

    std::vector<Pending> m_pending;
    int m_depth = 0;
};
