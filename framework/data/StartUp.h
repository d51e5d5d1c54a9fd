#pragma once

// Checks that the program runs on the system it was built for and starts the modules that need
// it. Runs once per process; the program entry and the application constructor both call it.
// A failure ends the process with a message on stderr and a non-zero status.
void StartUpOperatingSystem();
