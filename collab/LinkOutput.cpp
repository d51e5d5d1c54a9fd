#include "collab/LinkOutput.h"

#include "framework/data/SError.h"
#include "framework/transport/UTransport.h"

#include <algorithm>
#include <new>

LinkOutput::Batch::Batch(LinkOutput& output) : m_output(output)
{
    ++m_output.m_depth;
}

LinkOutput::Batch::~Batch()
{
    if (--m_output.m_depth == 0)
        m_output.Flush();
}

void LinkOutput::Send(Transport* transport, const uint8_t* bytes, uint32_t length)
{
    if (!transport || !length)
        return;
    if (m_depth == 0) {
        UTransport::Send(transport, bytes, length);
        return;
    }
    auto pending = std::find_if(m_pending.begin(), m_pending.end(),
                                [transport](const Pending& p) { return p.transport == transport; });
    try {
        if (pending == m_pending.end())
            pending = m_pending.insert(m_pending.end(), {transport, {}});
        pending->bytes.insert(pending->bytes.end(), bytes, bytes + length);
    } catch (const std::bad_alloc&) {
        ThrowOutOfMemory();
    }
}

void LinkOutput::Release(Transport* transport)
{
    auto pending = std::find_if(m_pending.begin(), m_pending.end(),
                                [transport](const Pending& p) { return p.transport == transport; });
    if (pending == m_pending.end())
        return;
    Pending released = std::move(*pending);
    m_pending.erase(pending);
    SendWhole(released);
}

void LinkOutput::Flush()
{
    std::vector<Pending> pending;
    pending.swap(m_pending);
    for (Pending& each : pending)
        SendWhole(each);
}

void LinkOutput::SendWhole(Pending& pending)
{
    try {
        UTransport::SendOwned(pending.transport, std::move(pending.bytes));
    } catch (...) {
        // The transport has broken the connection rather than lose part of the stream; its
        // owner hears of it as of any other closed connection.
    }
}
