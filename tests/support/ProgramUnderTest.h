#pragma once

#include <string>
#include <vector>

// A real copy of the program, started headless with an automation channel, for end-to-end
// tests. Requests are lines; answers come back whole.
class ProgramUnderTest
{
public:
    // An X display to show the frame on instead of running headless.
    struct OnDisplay
    {
        std::string name;
    };

    // Starts the program with these extra arguments and waits for its channel to answer.
    // A folder that stands for the user's configuration folder, kept from run to run (the
    // preferences live there); by default each copy has a fresh one of its own.
    struct ConfigurationHome
    {
        std::string folder;
    };

    explicit ProgramUnderTest(std::vector<std::string> arguments = {},
                              std::string program = QB_PROGRAM_PATH);
    ProgramUnderTest(const ConfigurationHome& home, std::vector<std::string> arguments);
    ProgramUnderTest(const OnDisplay& display, std::vector<std::string> arguments = {});
    ProgramUnderTest(const OnDisplay& display, const ConfigurationHome& home,
                     std::vector<std::string> arguments);
    ~ProgramUnderTest();

    // Sends one request and returns its answer line ("ok ..." or "error ...").
    std::string Request(const std::string& line, int timeoutMilliseconds = 10000);
    // Sends the line count times without reading an answer, as a client that stops reading
    // would; false when the channel closed before all were sent.
    bool SendUnread(const std::string& line, int count);
    // Opens the channel again as a new client; the old one is closed first.
    void Reconnect();
    int ProcessId() const { return m_pid; }

    // Waits for the process to end and returns its exit status (-1 on timeout or a signal).
    int WaitForExit(int timeoutMilliseconds = 10000);
    bool IsRunning();
    // Sends the process a signal, as a desktop session or a terminal would.
    void Signal(int signalNumber);

    const std::string& Stderr();

    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

private:
    void Start(std::vector<std::string> arguments, std::string program, const std::string& display);
    void Connect(int timeoutMilliseconds);

    std::string m_folder;
    std::string m_home;
    std::string m_controlPath;
    std::string m_stderrPath;
    std::string m_stderr;
    int m_pid = -1;
    int m_socket = -1;
    int m_exitStatus = -1;
    std::string m_pending;
};

// Runs the program to its end with these arguments; returns the exit status, and its output.
int RunProgram(const std::vector<std::string>& arguments, std::string* out = nullptr,
               std::string* err = nullptr);
