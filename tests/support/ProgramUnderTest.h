#pragma once

#include <string>
#include <vector>

// A real copy of the program, started headless with an automation channel, for end-to-end
// tests. Requests are lines; answers come back whole.
class ProgramUnderTest
{
public:
    // Starts the program with these extra arguments and waits for its channel to answer.
    explicit ProgramUnderTest(std::vector<std::string> arguments = {},
                              std::string program = QB_PROGRAM_PATH);
    ~ProgramUnderTest();

    // Sends one request and returns its answer line ("ok ..." or "error ...").
    std::string Request(const std::string& line, int timeoutMilliseconds = 10000);
    // Waits for the process to end and returns its exit status (-1 on timeout or a signal).
    int WaitForExit(int timeoutMilliseconds = 10000);
    bool IsRunning();

    const std::string& Stderr();

    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

private:
    void Connect(int timeoutMilliseconds);

    std::string m_folder;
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
