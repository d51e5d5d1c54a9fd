/*
 * Starts several copies of the program on separate loopback addresses, links them to the first and
 * judges the outcome from their text answers. Waiting is done by polling: a condition is checked
 * repeatedly until it holds or a time limit passes. State conditions cut one array out of the
 * answer and count substrings in it, without parsing it.
 */
#include "tests/support/GroupCopies.h"

#include "tests/support/WirePeer.h"

#include <chrono>
#include <thread>

namespace {

constexpr int groupPatienceMilliseconds = 10000;

// Checks until the condition holds (true) or the time is up (false), pausing between checks.
bool PollUntil(const std::function<bool()>& condition, int milliseconds, int pauseMilliseconds)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // The clock is read only between checks, so a slow condition can overrun the limit, and a
    // limit of zero returns false without checking at all.
    while (std::chrono::steady_clock::now() < end) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMilliseconds));
    }
    return false;
}

} // namespace

std::string CopyAddress(int copy)
{
    return UniqueLoopbackAddress(copy + 1);
}

bool JoinWireHost(ProgramUnderTest& copy, WirePeer& host)
{
    // Listening comes first so that the copy has something to connect to. The host takes the
    // address of copy 5, which must not be running as well.
    if (!host.Listen(CopyAddress(5), 2007) || copy.Request("connect " + CopyAddress(5)) != "ok" ||
        !host.AcceptWithin(5000))
        return false;
    host.SendGreeting();
    return true;
}

std::unique_ptr<ProgramUnderTest> StartCopy(int copy)
{
    return std::make_unique<ProgramUnderTest>(
        std::vector<std::string>{"--listen-address", CopyAddress(copy)});
}

CopyGroup::CopyGroup(int count)
{
    for (int copy = 1; copy <= count; ++copy)
        m_copies.push_back(StartCopy(copy));
    // Needs at least one copy, and must be read before connecting and drawing, as later
    // comparisons treat it as the empty board.
    m_blank = Host().Request("canvas-hash");
    for (size_t i = 1; i < m_copies.size(); ++i)
        m_copies[i]->Request("connect " + CopyAddress(1));
    const int guests = count - 1;
    m_formed = WaitForState(
        Host(),
        [guests](const std::string& state) {
            // Every guest greeted and named: links neither connecting (7) nor waiting for a
            // name (8).
            std::string links = Section(state, "links");
            return Count(links, "{") == guests && Count(links, "\"state\":7") == 0 &&
                   Count(links, "\"state\":8") == 0;
        },
        groupPatienceMilliseconds);
    for (auto& copy : m_copies)
        copy->Request("idle");
}

bool CopyGroup::BoardsAgree()
{
    return PollUntil(
        [this] {
            std::string first = Host().Request("canvas-hash");
            // A blank host board fails the round at once, and the first mismatch spares the
            // remaining requests. The host's hash is read afresh each round, since drawing may
            // still be arriving.
            bool same = first != m_blank;
            for (auto& copy : m_copies)
                same = same && copy->Request("canvas-hash") == first;
            return same;
        },
        groupPatienceMilliseconds, 50);
}

bool WaitForState(ProgramUnderTest& program,
                  const std::function<bool(const std::string& state)>& condition, int milliseconds)
{
    return PollUntil([&] { return condition(program.Request("state")); }, milliseconds, 20);
}

std::string Section(const std::string& state, const std::string& key)
{
    size_t start = state.find("\"" + key + "\":[");
    if (start == std::string::npos)
        return "";
    // Stops at the first ']', so the array's entries must not contain one, not even inside a text.
    size_t end = state.find(']', start);
    return state.substr(start, end - start + 1);
}

int Count(const std::string& text, const std::string& what)
{
    int count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

bool EntriesAre(ProgramUnderTest& program, int count)
{
    // Succeeds on the first state with exactly this count; entries that arrive later go unnoticed.
    return WaitForState(program, [count](const std::string& state) {
        return Count(Section(state, "entries"), "\"userId\"") == count;
    });
}
