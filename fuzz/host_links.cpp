// The host's receive state machine over several links at once: greetings, names, messages
// and side connections cut from arbitrary byte streams, with relaying between the links.
// Input: one byte for the number of connections (1 to 6, more than a full group holds), then
// records of (connection, length, bytes).
#include "collab/ConnectionManager.h"
#include "framework/data/SError.h"
#include "framework/transport/UTransport.h"
#include "framework/window/UApplication.h"
#include "fuzz/support/ByteRecords.h"
#include "fuzz/support/DecodingEvents.h"
#include "fuzz/support/Loopback.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int mostConnections = 6;

struct Host
{
    fuzz::DecodingEvents events;
    std::unique_ptr<ConnectionManager> manager;
    std::string address = fuzz::LoopbackAddress(241);

    static void Deliver(void* context, void* object, uint32_t type, const void*, uint32_t)
    {
        try {
            static_cast<Host*>(context)->manager->HandleTransportMessage(
                static_cast<Transport*>(object), type);
        } catch (const SError&) {
            // The program shows these in an error box; the link has been dealt with.
        }
    }

    Host()
    {
        UApplication::CreateQueue();
        UTransport::InitTransport();
        UTransport::SetListenAddressOverride(address.c_str());
        manager = std::make_unique<ConnectionManager>(events, Deliver, this);
        manager->OpenListener();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Host* host = new Host;
    if (size < 1)
        return 0;
    std::array<fuzz::RawConnection, mostConnections> connections;
    int count = 1 + data[0] % mostConnections;
    for (int i = 0; i < count; ++i) {
        if (!connections[i].Connect(host->address, 2007)) {
            std::perror("connecting to the host");
            std::abort();
        }
    }
    fuzz::RunUntilQuiet();

    fuzz::ByteRecords records(data + 1, size - 1);
    uint8_t selector;
    const uint8_t* bytes;
    size_t length;
    while (records.Next(selector, bytes, length)) {
        connections[selector % count].Send(bytes, length);
        fuzz::RunUntilQuiet();
        for (auto& connection : connections)
            connection.Drain();
    }

    for (auto& connection : connections)
        connection.Close();
    fuzz::RunUntilQuiet();
    host->manager->Disconnect();
    fuzz::RunUntilQuiet();
    return 0;
}
