#pragma once

#include <cstdio>
#include <string>

// The output of a shell command line, stdout and stderr together; status gets its exit status.
inline std::string RunShell(const std::string& command, int& status)
{
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) {
        status = -1;
        return output;
    }
    char buffer[4096];
    while (size_t count = fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, count);
    status = pclose(pipe);
    return output;
}

inline bool HasCommand(const std::string& name)
{
    int status = 0;
    RunShell("command -v " + name, status);
    return status == 0;
}
