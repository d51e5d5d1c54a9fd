// The guest's receive state machines: the link to its host, fed arbitrary bytes after the
// guest has connected, and a newcomer that connects to the guest while it is one.
// Input: records of (connection, length, bytes); an even selector feeds the host link, an odd
// one the newcomer's connection.
#include "collab/ConnectionManager.h"
#include "framework/data/SError.h"
#include "framework/transport/UTransport.h"
#include "framework/window/UApplication.h"
#include "fuzz/support/ByteRecords.h"
#include "fuzz/support/DecodingEvents.h"
#include "fuzz/support/Loopback.h"

#include <cstdio>
#include <cstdlib>

namespace {

struct Guest
{
    fuzz::DecodingEvents events;
    std::unique_ptr<ConnectionManager> manager;
    std::string hostAddress = fuzz::LoopbackAddress(242);
    std::string ownAddress = fuzz::LoopbackAddress(243);
    int hostListener = -1;

    static void Deliver(void* context, void* object, uint32_t type, const void*, uint32_t)
    {
        try {
            static_cast<Guest*>(context)->manager->HandleTransportMessage(
                static_cast<Transport*>(object), type);
        } catch (const SError&) {
            // The program shows these in an error box; the link has been dealt with.
        }
    }

    Guest()
    {
        UApplication::CreateQueue();
        UTransport::InitTransport();
        UTransport::SetListenAddressOverride(ownAddress.c_str());
        manager = std::make_unique<ConnectionManager>(events, Deliver, this);
        manager->OpenListener();
        hostListener = fuzz::ListenOn(hostAddress, 2007);
        if (hostListener < 0)
            std::abort();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Guest* guest = new Guest;
    guest->manager->ConnectToHost(guest->hostAddress.data(), uint32_t(guest->hostAddress.size()));
    fuzz::RawConnection host;
    if (!host.AcceptFrom(guest->hostListener)) {
        std::perror("accepting the guest");
        std::abort();
    }
    fuzz::RunUntilQuiet();
    fuzz::RawConnection newcomer;
    if (!newcomer.Connect(guest->ownAddress, 2007)) {
        std::perror("connecting to the guest");
        std::abort();
    }
    fuzz::RunUntilQuiet();

    fuzz::ByteRecords records(data, size);
    uint8_t selector;
    const uint8_t* bytes;
    size_t length;
    while (records.Next(selector, bytes, length)) {
        (selector % 2 ? newcomer : host).Send(bytes, length);
        fuzz::RunUntilQuiet();
        host.Drain();
        newcomer.Drain();
    }

    newcomer.Close();
    host.Close();
    fuzz::RunUntilQuiet();
    // The first ends the guest role; the second drops the newcomers' links, which a guest keeps.
    guest->manager->Disconnect();
    guest->manager->Disconnect();
    fuzz::RunUntilQuiet();
    return 0;
}
