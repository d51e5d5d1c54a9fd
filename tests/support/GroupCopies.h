#pragma once

#include "tests/support/ProgramUnderTest.h"

#include <functional>
#include <memory>
#include <string>

// Copies of the program that form groups over loopback, each listening on an address of this
// test process's own (127.a.b.2, .3, ...), so that groups of different tests never meet.
std::string CopyAddress(int copy);
std::unique_ptr<ProgramUnderTest> StartCopy(int copy);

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
