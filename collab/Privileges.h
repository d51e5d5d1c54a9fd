#pragma once

#include <cstdint>

// What a user may do in a group; the same bits on the wire, in the preferences and in memory.
namespace Privilege {
constexpr uint32_t Draw = 0x01;
constexpr uint32_t ViewWhiteboard = 0x02;
constexpr uint32_t Paste = 0x04;
constexpr uint32_t Chat = 0x08;
constexpr uint32_t ViewChat = 0x10;
constexpr uint32_t ChangeOthers = 0x20;
constexpr uint32_t All = 0x3F;
constexpr uint32_t DefaultForGuests = 0x1F;
} // namespace Privilege
