#pragma once

#include <cerrno>

namespace platform {

// The outcome of a platform call that can fail: the errno of the failure, 0 on success. The
// framework turns a failure into its own error; platform code never raises one.
struct Status
{
    int error = 0;

    bool Ok() const { return error == 0; }
    static Status LastError() { return {errno}; }
};

} // namespace platform
