#pragma once

#include "platform/PlatformStatus.h"

#include <string>

namespace platform::files {

enum class StandardFolder
{
    Root,        // "/"
    Program,     // the folder holding the running executable
    Temporary,   // $TMPDIR or /tmp/, always ending with "/"
    Preferences, // $XDG_CONFIG_HOME/quillboard or ~/.config/quillboard
};

// The folder's path without a trailing separator (except the root and the temporary folder,
// which keep theirs). Nothing is created here.
Status StandardFolderPath(StandardFolder folder, std::string& path);

// Makes the folder and any missing parents (mode 0700 for new ones); fails with the errno of
// the first step that fails. An existing folder is not an error.
Status MakeFolders(const std::string& path);

} // namespace platform::files
