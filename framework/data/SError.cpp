/*
 * Builds and throws SErrors, and translates platform codes into the framework's class and id by
 * bisecting a sorted table. The throwing functions for platform failures keep the original code in
 * the error beside its mapped pair, so no detail is lost when several codes share one pair.
 */
#include "framework/data/SError.h"

#include <cerrno>

namespace {

struct PlatformErrorMapping
{
    // The search key; a new row must go in numeric order or the bisection can miss it and its
    // neighbours.
    int32_t platformCode;
    int16_t errorClass;
    int16_t id;
};

// Sorted by errno so that lookups can bisect. Each errno lands on the class and id of the
// same failure in the framework's numbering (4/103 file not found, 8/104 refused, ...).
constexpr PlatformErrorMapping platformErrorTable[] = {
    {EPERM, 4, 117},
    {ENOENT, 4, 103},
    {EIO, 4, 106},
    {ENXIO, 4, 105},
    {ENOMEM, 3, 101},
    {EACCES, 4, 117},
    {EFAULT, 3, 101},
    {EBUSY, 4, 116},
    {EEXIST, 4, 115},
    {EXDEV, 4, 129},
    {ENODEV, 4, 105},
    {ENOTDIR, 4, 102},
    {EISDIR, 4, 117},
    {ENOSPC, 4, 101},
    {EROFS, 4, 111},
    {ENAMETOOLONG, 4, 119},
    {ELOOP, 4, 102},
    {EOPNOTSUPP, 4, 110},
    {EADDRINUSE, 8, 112},
    {EADDRNOTAVAIL, 8, 112},
    {ENETDOWN, 8, 106},
    {ENETUNREACH, 8, 106},
    {ENETRESET, 8, 106},
    {ECONNABORTED, 8, 100},
    {ECONNRESET, 8, 100},
    {ENOBUFS, 8, 100},
    {EISCONN, 8, 100},
    {ENOTCONN, 8, 100},
    {ESHUTDOWN, 8, 100},
    {ETIMEDOUT, 8, 103},
    {ECONNREFUSED, 8, 104},
    {EHOSTDOWN, 8, 103},
    {EHOSTUNREACH, 8, 106},
    {EDQUOT, 4, 101},
    {platformCode_HostNotFound, 8, 101},
    {platformCode_NoAddressData, 8, 101},
    {platformCode_FirewallNotSocks, 8, 120},
    {platformCode_FirewallWantsLogin, 8, 121},
    {platformCode_FirewallLoginRefused, 8, 122},
    {platformCode_FirewallClosed, 8, 123},
    {platformCode_FirewallReply + 1, 8, 131},
    {platformCode_FirewallReply + 2, 8, 132},
    {platformCode_FirewallReply + 3, 8, 133},
    {platformCode_FirewallReply + 4, 8, 134},
    {platformCode_FirewallReply + 5, 8, 135},
    {platformCode_FirewallReply + 6, 8, 136},
    {platformCode_FirewallReply + 7, 8, 137},
    {platformCode_FirewallReply + 8, 8, 138},
};

} // namespace

// Both outputs are set on every path. A SOCKS reply of 5 arrives as 11020 + 5 = 11025 and gives
// 8/135.
void MapPlatformError(int32_t platformCode, int16_t& errorClass, int16_t& id)
{
    size_t low = 0;
    size_t high = sizeof(platformErrorTable) / sizeof(platformErrorTable[0]);
    while (low < high) {
        size_t middle = (low + high) / 2;
        const auto& entry = platformErrorTable[middle];
        if (entry.platformCode == platformCode) {
            errorClass = entry.errorClass;
            id = entry.id;
            return;
        }
        if (entry.platformCode < platformCode)
            low = middle + 1;
        else
            high = middle;
    }
    // A code without a row becomes 1/1; the caller's platformCode is then what tells such failures
    // apart.
    errorClass = ErrorClass::Program;
    id = ErrorId::Unidentified;
}

// Source position and platform code stay at their defaults, so FormatErrorID prints just the class
// and id.
SError MakeError(int16_t errorClass, int16_t id)
{
    SError error;
    error.errorClass = errorClass;
    error.id = id;
    return error;
}

void ThrowError(int16_t errorClass, int16_t id)
{
    throw MakeError(errorClass, id);
}

void ThrowPlatformError(int32_t platformCode, const char* sourceFile, uint32_t sourceLine)
{
    SError error;
    MapPlatformError(platformCode, error.errorClass, error.id);
    error.platformCode = platformCode;
    // Null becomes an empty string. The pointer is stored, not the characters, so the string must
    // outlive the error; a literal does.
    error.sourceFile = sourceFile ? sourceFile : "";
    error.sourceLine = sourceLine;
    throw error;
}

// Call this straight after the failing call, since another library call in between may change
// errno.
void ThrowLastPlatformError(const char* sourceFile, uint32_t sourceLine)
{
    ThrowPlatformError(errno, sourceFile, sourceLine);
}
