#pragma once

#include <string>

namespace platform::files {

// What lies at a path. A symbolic link whose name is a shortcut name (see IsShortcutName) is
// reported as a shortcut without being followed; every other link is followed, so a link that
// leads nowhere counts as nothing.
enum class PathKind
{
    Nothing,
    File,
    Folder,
    Shortcut,
};

PathKind ExaminePath(const std::string& path);

// A name longer than four characters ending in ".lnk", in any case. On this platform a
// shortcut is a symbolic link with such a name.
bool IsShortcutName(const std::string& path);

// Follows the shortcut at path to its final target. False when the link cannot be resolved
// (dangling, looping, unreadable); otherwise target gets the absolute path of what it names.
bool ResolveShortcut(const std::string& path, std::string& target, bool& targetIsFolder);

} // namespace platform::files
