#pragma once

// The action phrases that the privilege refusal alert (170) is given.
namespace PrivilegeRefusal {
constexpr const char* Draw = "draw";
constexpr const char* Chat = "participate in chat";
constexpr const char* AdministerOthers = "administer other users";
constexpr const char* HostsPrivileges = "change your host's privileges";
constexpr const char* OwnPrivileges = "change your own privileges";
} // namespace PrivilegeRefusal
