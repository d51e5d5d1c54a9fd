#pragma once

// The guests of a relay run, on plain blocking sockets, each with the relay's own identifier
// rule in mind (2, 3, ... in the order they connected). Paced senders write 20-point pencil
// strokes at a set rate each (or as fast as the socket takes them), a flooder may write as fast
// as it can for the whole run, and every guest reads what all the others send, checking that
// each sender's strokes arrive whole, in order and credited to it, and timing the paced ones.
// Sending and receiving have threads of their own, so the relay keeps its thread to itself.
#include "bench/support/PencilMessages.h"
#include "bench/support/Percentile.h"
#include "bench/support/PlainSockets.h"

#include <poll.h>
#include <pthread.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace bench {

struct GroupRun
{
    int guests;         // each reads what every other guest sends
    int pacedSenders;   // guests 0, 1, ... send timed strokes
    double rate;        // strokes per second from each paced sender; 0: as fast as possible
    uint32_t warmup;    // strokes each paced sender sends before the timing starts
    uint32_t measured;  // strokes each paced sender sends timed
    bool flood = false; // the last guest sends untimed strokes as fast as it can all along
};

struct GroupFigures
{
    double messagesPerSecond = 0; // timed strokes, each having reached every other guest
    double p50Microseconds = 0;   // from a paced stroke's write to its read by a guest
    double p99Microseconds = 0;
    uint64_t inputMessages = 0; // strokes written by all guests
};

class GuestGroup
{
public:
    // Connects the guests one by one; accepted() lets the relay take each before the next.
    GuestGroup(const char* address, uint16_t port, const GroupRun& run,
               const std::function<void(int guest)>& accepted)
        : m_run(run), m_guests(size_t(run.guests))
    {
        for (int i = 0; i < run.guests; ++i) {
            Guest& guest = m_guests[size_t(i)];
            guest.socket = ConnectTo(address, port);
            SetNoDelay(guest.socket);
            std::vector<uint8_t> joining = JoiningBytes("Guest " + std::to_string(i + 1));
            WriteAll(guest.socket, joining.data(), joining.size());
            guest.expected.assign(size_t(run.guests), 0);
            accepted(i);
        }
    }

    ~GuestGroup()
    {
        m_stopping = true;
        for (std::thread* thread : {&m_pacedThread, &m_floodThread, &m_receiverThread}) {
            if (thread->joinable())
                thread->join();
        }
    }

    GuestGroup(const GuestGroup&) = delete;
    GuestGroup& operator=(const GuestGroup&) = delete;

    void Start()
    {
        m_latencies.reserve(size_t(m_run.measured) * size_t(m_run.pacedSenders) *
                            size_t(m_run.guests - 1));
        m_receiverThread = std::thread([this] { Guarded([this] { return ReceiveAll(); }); });
        m_pacedThread = std::thread([this] { Guarded([this] { return SendPaced(); }); });
        pthread_setname_np(m_receiverThread.native_handle(), "guest readers");
        pthread_setname_np(m_pacedThread.native_handle(), "paced guests");
        if (m_run.flood) {
            m_floodThread = std::thread([this] { Guarded([this] { return Flood(); }); });
            pthread_setname_np(m_floodThread.native_handle(), "flooding guest");
        }
    }

    // True once every guest has every timed stroke, or the run has failed.
    bool Finished() const { return m_finished.load(std::memory_order_acquire); }

    // False when the run failed: a stroke lost, reordered, credited to the wrong user, or late
    // by seconds.
    bool Collect(GroupFigures& figures)
    {
        // The relay no longer reads: a flooder blocked in a write is let go.
        if (m_run.flood)
            ::shutdown(m_guests.back().socket.Descriptor(), SHUT_RDWR);
        for (std::thread* thread : {&m_receiverThread, &m_pacedThread, &m_floodThread}) {
            if (thread->joinable())
                thread->join();
        }
        if (m_failed)
            return false;
        double seconds = double(m_lastReadNanoseconds - m_timedStartNanoseconds) / 1e9;
        double timed = double(m_run.measured) * m_run.pacedSenders;
        figures.messagesPerSecond = seconds > 0 ? timed / seconds : 0;
        figures.p50Microseconds = double(Percentile(m_latencies, 0.50)) / 1e3;
        figures.p99Microseconds = double(Percentile(m_latencies, 0.99)) / 1e3;
        figures.inputMessages =
            uint64_t(m_run.warmup + m_run.measured) * m_run.pacedSenders + m_flooded.load();
        return true;
    }

private:
    struct Guest
    {
        PlainSocket socket;
        std::vector<uint8_t> bytes = std::vector<uint8_t>(256 * 1024);
        size_t filled = 0;
        bool greeted = false;
        std::vector<uint32_t> expected; // next sequence from each guest
    };

    template <typename Body> void Guarded(Body body)
    {
        bool ok = false;
        try {
            ok = body();
        } catch (...) {
        }
        if (!ok)
            m_failed = true;
        if (m_failed || m_stopping)
            m_finished.store(true, std::memory_order_release);
    }

    bool SendPaced()
    {
        uint8_t message[pencilMessageSize];
        BuildPencilMessage(message);
        uint32_t total = m_run.warmup + m_run.measured;
        uint64_t start = NowNanoseconds();
        for (uint32_t sequence = 0; sequence < total && !m_failed && !m_stopping; ++sequence) {
            for (int sender = 0; sender < m_run.pacedSenders; ++sender) {
                if (m_run.rate > 0) {
                    double due = (sequence + double(sender) / m_run.pacedSenders) / m_run.rate;
                    std::this_thread::sleep_until(std::chrono::steady_clock::time_point(
                        std::chrono::nanoseconds(start + uint64_t(due * 1e9))));
                }
                uint64_t now = NowNanoseconds();
                if (sequence == m_run.warmup && sender == 0)
                    m_timedStartNanoseconds = now;
                StampPencilMessage(message, sequence, now);
                WriteAll(m_guests[size_t(sender)].socket, message, sizeof message);
            }
        }
        return true;
    }

    bool Flood()
    {
        uint8_t burst[64 * pencilMessageSize];
        uint8_t message[pencilMessageSize];
        BuildPencilMessage(message);
        uint32_t sequence = 0;
        try {
            while (!m_stopping && !m_finished && !m_failed) {
                uint64_t now = NowNanoseconds();
                for (size_t i = 0; i < 64; ++i) {
                    StampPencilMessage(message, sequence++, now);
                    std::memcpy(burst + i * pencilMessageSize, message, pencilMessageSize);
                }
                WriteAll(m_guests.back().socket, burst, sizeof burst);
                m_flooded += 64;
            }
        } catch (...) {
            // Cut off at the end of the run; before it, a failure.
            return m_finished.load();
        }
        return true;
    }

    bool ReceiveAll()
    {
        constexpr int patienceMilliseconds = 10000;
        std::vector<pollfd> watched;
        for (Guest& guest : m_guests)
            watched.push_back({guest.socket.Descriptor(), POLLIN, 0});
        int idle = 0;
        while (!m_stopping && !m_failed) {
            int ready = ::poll(watched.data(), watched.size(), 100);
            if (ready < 0 && errno != EINTR)
                return false;
            if (ready <= 0) {
                if ((idle += 100) >= patienceMilliseconds)
                    return false;
                continue;
            }
            idle = 0;
            for (size_t i = 0; i < watched.size(); ++i) {
                if (watched[i].revents && !Read(int(i)))
                    return false;
            }
            if (AllTimedStrokesArrived()) {
                m_finished.store(true, std::memory_order_release);
                return true;
            }
        }
        return !m_failed;
    }

    bool AllTimedStrokesArrived() const
    {
        uint32_t total = m_run.warmup + m_run.measured;
        for (size_t reader = 0; reader < m_guests.size(); ++reader) {
            for (int sender = 0; sender < m_run.pacedSenders; ++sender) {
                if (size_t(sender) != reader && m_guests[reader].expected[size_t(sender)] < total)
                    return false;
            }
        }
        return true;
    }

    // Reads what has arrived for one guest and checks every whole stroke in it.
    bool Read(int index)
    {
        Guest& guest = m_guests[size_t(index)];
        ssize_t got = ::recv(guest.socket.Descriptor(), guest.bytes.data() + guest.filled,
                             guest.bytes.size() - guest.filled, MSG_DONTWAIT);
        if (got < 0)
            return errno == EAGAIN || errno == EINTR;
        if (got == 0)
            return false;
        uint64_t now = NowNanoseconds();
        m_lastReadNanoseconds = now;
        guest.filled += size_t(got);
        size_t offset = 0;
        if (!guest.greeted) {
            if (guest.filled < sizeof mainGreeting)
                return true;
            offset = sizeof mainGreeting;
            guest.greeted = true;
        }
        while (guest.filled - offset >= frameHeaderSize) {
            FrameHeader header = ReadFrameHeader(guest.bytes.data() + offset);
            if (guest.filled - offset < frameHeaderSize + header.length)
                break;
            if (header.type == pencilType && header.length == pencilPayloadSize &&
                !Check(index, header, guest.bytes.data() + offset + frameHeaderSize, now))
                return false;
            offset += frameHeaderSize + header.length;
        }
        std::copy(guest.bytes.begin() + long(offset), guest.bytes.begin() + long(guest.filled),
                  guest.bytes.begin());
        guest.filled -= offset;
        return true;
    }

    bool Check(int reader, const FrameHeader& header, const uint8_t* payload, uint64_t now)
    {
        int sender = int(header.userId) - 2;
        if (sender < 0 || sender >= m_run.guests || sender == reader)
            return false;
        uint32_t sequence;
        uint64_t elapsed;
        ReadStamp(payload, now, sequence, elapsed);
        uint32_t& expected = m_guests[size_t(reader)].expected[size_t(sender)];
        if (sequence != (expected & stampSequenceMask))
            return false;
        if (sender < m_run.pacedSenders && expected >= m_run.warmup)
            m_latencies.push_back(elapsed);
        ++expected;
        return true;
    }

    GroupRun m_run;
    std::vector<Guest> m_guests;
    std::thread m_pacedThread;
    std::thread m_floodThread;
    std::thread m_receiverThread;
    std::atomic<bool> m_failed{false};
    std::atomic<bool> m_finished{false};
    std::atomic<bool> m_stopping{false};
    std::atomic<uint64_t> m_flooded{0};
    uint64_t m_timedStartNanoseconds = 0; // written by the paced thread, read after joining it
    uint64_t m_lastReadNanoseconds = 0;   // written by the reader thread, read after joining it
    std::vector<uint64_t> m_latencies;
};

} // namespace bench
