#pragma once

#include "tests/support/ProgramUnderTest.h"
#include "tests/support/WirePeer.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

// Copies of the program in groups, and what their state says, for the end-to-end tests.

// Addresses 127.a.b.2, .3, ... of this test process's own, so groups of copies do not meet.
inline std::string CopyAddress(int copy)
{
    return UniqueLoopbackAddress(copy + 1);
}

inline std::unique_ptr<ProgramUnderTest> StartCopy(int copy)
{
    return std::make_unique<ProgramUnderTest>(
        std::vector<std::string>{"--listen-address", CopyAddress(copy)});
}

// The text of one JSON array member of the state, e.g. "entries": [...]
inline std::string Section(const std::string& state, const std::string& key)
{
    size_t start = state.find("\"" + key + "\":[");
    if (start == std::string::npos)
        return "";
    size_t end = state.find(']', start);
    return state.substr(start, end - start + 1);
}

inline int Count(const std::string& text, const std::string& what)
{
    int count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

inline bool WaitFor(ProgramUnderTest& program,
                    const std::function<bool(const std::string&)>& condition,
                    int milliseconds = 5000)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        if (condition(program.Request("state")))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

inline bool EntriesAre(ProgramUnderTest& program, int count)
{
    return WaitFor(program, [count](const std::string& state) {
        return Count(Section(state, "entries"), "\"userId\"") == count;
    });
}
