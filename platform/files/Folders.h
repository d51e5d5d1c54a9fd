#pragma once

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
std::string StandardFolderPath(StandardFolder folder);

// Makes the folder and any missing parents (mode 0700 for new ones); raises the errno of the
// first step that fails. An existing folder is not an error.
void MakeFolders(const std::string& path);

} // namespace platform::files
