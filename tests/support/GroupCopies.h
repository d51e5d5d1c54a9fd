#pragma once

#include "tests/support/ProgramUnderTest.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Copies of the program that form groups over loopback, each listening on an address of this
// test process's own (127.a.b.2, .3, ...), so that groups of different tests never meet.
std::string CopyAddress(int copy);
std::unique_ptr<ProgramUnderTest> StartCopy(int copy);

class WirePeer;
// Has the copy connect to a wire peer that listens at the address of copy 5 and greets it as a
// host does; false when the peer cannot listen or the copy never arrives.
bool JoinWireHost(ProgramUnderTest& copy, WirePeer& host);

// Copies 1 to count started together, copy 1 hosting the others.
class CopyGroup
{
public:
    // Starts the copies and connects every guest to the host; check Formed().
    explicit CopyGroup(int count);

    // Whether every guest has been greeted and named within ten seconds.
    bool Formed() const { return m_formed; }
    ProgramUnderTest& Host() { return *m_copies.front(); }
    // The copy at CopyAddress(index + 1): index 0 is the host.
    ProgramUnderTest& Copy(size_t index) { return *m_copies[index]; }
    // The board hash before anything was drawn.
    const std::string& BlankHash() const { return m_blank; }
    // Whether, within ten seconds, every copy shows the same board and it is not the blank one.
    bool BoardsAgree();

private:
    std::vector<std::unique_ptr<ProgramUnderTest>> m_copies;
    std::string m_blank;
    bool m_formed = false;
};

// Asks for the state until the condition holds (true) or the time is up (false).
bool WaitForState(ProgramUnderTest& program,
                  const std::function<bool(const std::string& state)>& condition,
                  int milliseconds = 5000);

// The text of one JSON array member of the state, e.g. "entries": [...].
std::string Section(const std::string& state, const std::string& key);
// How often what occurs in the text.
int Count(const std::string& text, const std::string& what);
// Waits until the copy's connections list holds that many entries.
bool EntriesAre(ProgramUnderTest& program, int count);
