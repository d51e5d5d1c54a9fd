/*
 * Runs a virtual X server as a child process for as long as the object lives. The constructor
 * forks it and reads the display number it chose from a pipe; Run puts that number into a shell
 * command's environment, and the destructor ends the child and waits for it.
 */
#include "XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace displaytest {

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
        std::string fd = std::to_string(numberPipe[1]);
        execl(Program, "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
              "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    // Were the parent to keep this write end, a child that exits early would not bring the read
    // below to end of file.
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
    // "99\n" becomes ":99"; a number cut off before its newline leaves m_display empty.
    if (!number.empty() && number.back() == '\n')
        m_display = ":" + number.substr(0, number.size() - 1);
}

XvfbServer::~XvfbServer()
{
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

bool XvfbServer::Run(const std::string& command) const
{
    std::string line = "DISPLAY=" + m_display + " " + command + " >/dev/null 2>&1";
    return std::system(line.c_str()) == 0;
}

} // namespace displaytest
