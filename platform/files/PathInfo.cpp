/*
 * Classifies what lies at a path and resolves shortcuts, which are symbolic links recognised by
 * their name.
 */
#include "platform/files/PathInfo.h"

#include <cstdlib>
#include <strings.h>
#include <sys/stat.h>

namespace platform::files {

bool IsShortcutName(const std::string& path)
{
    size_t nameStart = path.rfind('/');
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    size_t nameLength = path.size() - nameStart;
    // The length is that of the last component alone: "/a/x.lnk" has 5 characters and passes,
    // "/a/.lnk" has 4 and does not.
    return nameLength > 4 && strcasecmp(path.c_str() + path.size() - 4, ".lnk") == 0;
}

PathKind ExaminePath(const std::string& path)
{
    struct stat status;
    if (lstat(path.c_str(), &status) != 0)
        return PathKind::Nothing;
    if (S_ISLNK(status.st_mode)) {
        if (IsShortcutName(path))
            return PathKind::Shortcut;
        // stat overwrites the link's own status, so the folder test below judges the target.
        if (stat(path.c_str(), &status) != 0)
            return PathKind::Nothing;
    }
    // Whatever is not a folder counts as a file, devices and sockets included.
    return S_ISDIR(status.st_mode) ? PathKind::Folder : PathKind::File;
}

bool ResolveShortcut(const std::string& path, std::string& target, bool& targetIsFolder)
{
    // Given nullptr, realpath allocates the result with malloc, hence the free below.
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved)
        return false;
    target = resolved;
    std::free(resolved);
    struct stat status;
    if (stat(target.c_str(), &status) != 0)
        return false;
    targetIsFolder = S_ISDIR(status.st_mode);
    return true;
}

} // namespace platform::files
