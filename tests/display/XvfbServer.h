#pragma once

#include <string>
#include <sys/types.h>

namespace displaytest {

// A private Xvfb server for one test program: started on a free display number, ended when
// the object goes. Started() is false when Xvfb is not installed or would not start.
class XvfbServer
{
public:
    static constexpr const char* Program = "/usr/bin/Xvfb";

    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool Started() const { return !m_display.empty(); }
    const std::string& DisplayName() const { return m_display; }
    // Runs a command line with DISPLAY set to this server; true when it exits with 0.
    bool Run(const std::string& command) const;

private:
    pid_t m_pid = -1;
    std::string m_display;
};

} // namespace displaytest
