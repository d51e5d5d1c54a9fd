/*
 * Runs an Xvfb server for as long as the object lives and runs shell commands against its display.
 * The constructor learns the display number through a pipe and sets m_display, which Run and
 * Output put before their commands. When the server cannot be started, the constructor returns
 * without setting a display.
 */
#include "tests/support/XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

XvfbServer::XvfbServer()
{
    if (access(Program, X_OK) != 0)
        return;
    int numberPipe[2];
    if (pipe(numberPipe) != 0)
        return;
    m_pid = fork();
    if (m_pid == 0) {
        close(numberPipe[0]);
        int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        // The pipe's write end stays open across execl, so Xvfb can be given its number.
        std::string fd = std::to_string(numberPipe[1]);
        execl(Program, "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
              "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    // With the parent's write end closed, read reports the end of the pipe if the child exits
    // without writing a number.
    close(numberPipe[1]);
    if (m_pid < 0) {
        close(numberPipe[0]);
        return;
    }
    // Xvfb writes its display number once it accepts connections.
    std::string number;
    pollfd readable{numberPipe[0], POLLIN, 0};
    while (poll(&readable, 1, 20000) > 0) {
        char buffer[16];
        ssize_t got = read(numberPipe[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        number.append(buffer, size_t(got));
        if (number.find('\n') != std::string::npos)
            break;
    }
    close(numberPipe[0]);
    // Only a complete line counts: "99\n" becomes ":99", while a number cut short is ignored.
    if (!number.empty() && number.back() == '\n') {
        std::string display(1, ':');
        display.append(number, 0, number.size() - 1);
        m_display = std::move(display);
    }
}

XvfbServer::~XvfbServer()
{
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        // Waits without a limit until the server has ended, which also collects the child.
        waitpid(m_pid, nullptr, 0);
    }
}

bool XvfbServer::Run(const std::string& command) const
{
    std::string line = "DISPLAY=" + m_display + " " + command + " >/dev/null 2>&1";
    // True only when the shell reports exit status 0.
    return std::system(line.c_str()) == 0;
}

std::string XvfbServer::Output(const std::string& command) const
{
    std::string line = "DISPLAY=" + m_display + " " + command + " 2>/dev/null";
    std::string output;
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe)
        return output;
    char buffer[256];
    for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, got);
    pclose(pipe);
    return output;
}
