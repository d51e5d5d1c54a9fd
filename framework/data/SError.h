#pragma once

#include <cstddef>
#include <cstdint>

// The framework's one error type. Raised as an exception by value and copied whole into
// msg_Error, so it holds no owning pointers.
struct SError
{
    int16_t errorClass = 0;
    int16_t id = 0;
    const char* sourceFile = "";
    uint32_t sourceLine = 0;
    int32_t platformCode = 0;
    uint16_t flags = 0;
};

namespace ErrorClass {
constexpr int16_t Program = 1;
constexpr int16_t Memory = 3;
constexpr int16_t File = 4;
constexpr int16_t Resource = 6;
constexpr int16_t Network = 8;
} // namespace ErrorClass

namespace ErrorId {
constexpr int16_t Unidentified = 1;    // 1/1
constexpr int16_t MissingObject = 2;   // 1/2
constexpr int16_t OutOfSequence = 3;   // 1/3
constexpr int16_t NotImplemented = 4;  // 1/4
constexpr int16_t TransportMisuse = 9; // 1/9
constexpr int16_t OutOfMemory = 101;   // 3/101
} // namespace ErrorId

// An SError with this flag is never shown to the user.
constexpr uint16_t errorFlag_Silent = 0x0002;

// Platform codes this platform uses beyond errno: name lookup failures, and the ways a SOCKS
// firewall can turn a connection down (its own reply codes 1 to 8 follow FirewallReply).
constexpr int32_t platformCode_HostNotFound = 11001;
constexpr int32_t platformCode_NoAddressData = 11002;
constexpr int32_t platformCode_FirewallNotSocks = 11010;
constexpr int32_t platformCode_FirewallWantsLogin = 11011;
constexpr int32_t platformCode_FirewallLoginRefused = 11012;
constexpr int32_t platformCode_FirewallClosed = 11013;
constexpr int32_t platformCode_FirewallReply = 11020;

SError MakeError(int16_t errorClass, int16_t id);
[[noreturn]] void ThrowError(int16_t errorClass, int16_t id);
[[noreturn]] void ThrowPlatformError(int32_t platformCode, const char* sourceFile = "",
                                     uint32_t sourceLine = 0);
// Raises the calling thread's errno.
[[noreturn]] void ThrowLastPlatformError(const char* sourceFile = "", uint32_t sourceLine = 0);
void MapPlatformError(int32_t platformCode, int16_t& errorClass, int16_t& id);

// Shorthands for the two errors raised everywhere.
[[noreturn]] inline void ThrowMissingObject()
{
    ThrowError(ErrorClass::Program, ErrorId::MissingObject);
}
[[noreturn]] inline void ThrowOutOfMemory()
{
    ThrowError(ErrorClass::Memory, ErrorId::OutOfMemory);
}
