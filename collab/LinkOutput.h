#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

struct Transport;

// What the copy sends on its connections, gathered per connection so that each gets one write
// for many messages instead of a train of small packets. A batch (one handled notice, one local
// action) gathers; when the outermost batch ends the gathered bytes go out at once, unless more
// notices already wait in the queue: then they go out once those have been handled too, as a
// forwarder writes once per turn of its loop. A connection with much gathered is written at
// once all the same.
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

    LinkOutput() = default;
    ~LinkOutput();
    LinkOutput(const LinkOutput&) = delete;
    LinkOutput& operator=(const LinkOutput&) = delete;

    void Send(Transport* transport, const uint8_t* bytes, uint32_t length);
    // Before a transport is disposed of: what was gathered for it goes out now, so that a link
    // being closed still gets the last words it was sent (a refused newcomer its 41).
    void Release(Transport* transport);

private:
    static constexpr size_t writeAtOnceBytes = 256 * 1024;

    static void OnFlushMessage(void* context, void* object, uint32_t type, const void* data,
                               uint32_t size);
    void EndBatch();
    void Flush();

    std::vector<Transport*> m_order; // connections with gathered bytes, first gathered first
    std::unordered_map<Transport*, std::vector<uint8_t>> m_pending;
    size_t m_largestPending = 0;
    int m_depth = 0;
};
