#pragma once

#include <atomic>
#include <cstdint>
#include <string>

// Peers that misbehave against a host at address, each until stop is set. Each returns how
// many times it did its thing.
namespace Adversaries {

// Connects and resets at once, perSecond times a second.
uint32_t FloodConnections(const std::string& address, int perSecond, const std::atomic<bool>& stop);
// Greets and names itself one byte a second, connecting again whenever the host gives up.
uint32_t GreetOneByteASecond(const std::string& address, const std::atomic<bool>& stop);
// Once a second: joins, sends half a drawing message and resets the connection.
uint32_t ResetMidMessage(const std::string& address, const std::atomic<bool>& stop);

} // namespace Adversaries
