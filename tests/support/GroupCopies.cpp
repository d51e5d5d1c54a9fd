/*
 * Starts copies of the program on loopback addresses derived from a copy number and judges them by
 * polling their `state` answer. The answer is handled as plain text: Section cuts out one array,
 * Count counts a marker in it, and EntriesAre joins the two into a condition for WaitForState.
 */
#include "tests/support/GroupCopies.h"

#include "tests/support/WirePeer.h"

#include <chrono>
#include <thread>

std::string CopyAddress(int copy)
{
    // The shift by one keeps copy 0 off host number 0: copy 0 gets host 1, copy 1 gets host 2.
    return UniqueLoopbackAddress(copy + 1);
}

std::unique_ptr<ProgramUnderTest> StartCopy(int copy)
{
    return std::make_unique<ProgramUnderTest>(
        std::vector<std::string>{"--listen-address", CopyAddress(copy)});
}

bool WaitForState(ProgramUnderTest& program,
                  const std::function<bool(const std::string& state)>& condition, int milliseconds)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        if (condition(program.Request("state")))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

std::string Section(const std::string& state, const std::string& key)
{
    size_t start = state.find("\"" + key + "\":[");
    if (start == std::string::npos)
        return "";
    // The first ']' ends the section, so the array's entries must hold no ']' of their own.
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
    return WaitForState(program, [count](const std::string& state) {
        return Count(Section(state, "entries"), "\"userId\"") == count;
    });
}
