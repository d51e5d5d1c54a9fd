/*
 * Gathers outgoing bytes per transport so that many small sends become one write. Send appends to
 * m_pending; when no Batch is open, or the outermost one ends, EndBatch flushes at once or posts a
 * message that does. Release sends one transport's bytes ahead of the rest. The queue holds bare
 * pointers, so a transport must be released before it is destroyed.
 */
#include "collab/LinkOutput.h"

#include "framework/data/SError.h"
#include "framework/transport/UTransport.h"
#include "framework/window/UApplication.h"

#include <algorithm>
#include <new>

namespace {

constexpr uint32_t msg_FlushLinkOutput = 0x4C4F;

} // namespace

LinkOutput::Batch::Batch(LinkOutput& output) : m_output(output)
{
    ++m_output.m_depth;
}

LinkOutput::Batch::~Batch()
{
    // Batches nest: at depth 2 the inner end leaves 1 and sends nothing.
    if (--m_output.m_depth == 0)
        m_output.EndBatch();
}

LinkOutput::~LinkOutput()
{
    UApplication::FlushMessages(&LinkOutput::OnFlushMessage, this, nullptr);
}

void LinkOutput::Send(Transport* transport, const uint8_t* bytes, uint32_t length)
{
    if (!transport || !length)
        return;
    try {
        auto [entry, added] = m_pending.try_emplace(transport);
        // Noting a transport only at its first bytes keeps it in m_order once.
        if (added)
            m_order.push_back(transport);
        entry->second.insert(entry->second.end(), bytes, bytes + length);
        m_largestPending = std::max(m_largestPending, entry->second.size());
    } catch (const std::bad_alloc&) {
        ThrowOutOfMemory();
    }
    if (m_depth == 0)
        EndBatch();
}

void LinkOutput::Release(Transport* transport)
{
    auto pending = m_pending.find(transport);
    if (pending == m_pending.end())
        return;
    std::vector<uint8_t> bytes = std::move(pending->second);
    m_pending.erase(pending);
    std::erase(m_order, transport);
    try {
        UTransport::SendOwned(transport, std::move(bytes));
    } catch (...) {
        // The link is closing anyway.
    }
}

void LinkOutput::EndBatch()
{
    if (m_order.empty())
        return;
    // Waiting lets later sends join the write. The limit applies to the largest single transport,
    // not to the sum.
    if (UApplication::HasQueuedMessages() && m_largestPending < writeAtOnceBytes) {
        try {
            UApplication::PostReplaceMessage(msg_FlushLinkOutput, nullptr, 0, 0,
                                             &LinkOutput::OnFlushMessage, this, this);
            return;
        } catch (...) {
            // Without the message the bytes go out now.
        }
    }
    Flush();
}

void LinkOutput::OnFlushMessage(void* context, void*, uint32_t, const void*, uint32_t)
{
    static_cast<LinkOutput*>(context)->Flush();
}

void LinkOutput::Flush()
{
    std::vector<Transport*> order;
    // Both containers are emptied before the first write, so a Send made during it starts a new
    // queue and leaves this walk undisturbed.
    order.swap(m_order);
    auto pending = std::move(m_pending);
    m_pending.clear();
    m_largestPending = 0;
    for (Transport* transport : order) {
        try {
            UTransport::SendOwned(transport, std::move(pending[transport]));
        } catch (...) {
            // The transport has broken the connection rather than lose part of the stream; its
            // owner hears of it as of any other closed connection.
        }
    }
}
