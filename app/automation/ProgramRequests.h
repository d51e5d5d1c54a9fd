#pragma once

class AutomationChannel;

// The requests about the program as a whole: idle, sleep MS, connect ADDRESS, disconnect and
// quit, each posting what the program's own controls would.
void AddProgramRequests(AutomationChannel& channel);
