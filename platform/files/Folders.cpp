/*
 * Works out the standard folders from the running executable and the environment, and creates
 * folder chains on request. StandardFolderPath picks one helper per folder kind; only the program
 * folder's lookup can report a system error, since the others fall back to fixed paths.
 */
#include "platform/files/Folders.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform::files {
namespace {

Status ProgramFolder(std::string& folder)
{
    std::vector<char> buffer(2048);
    for (;;) {
        ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return Status::LastError();
        // readlink cuts a long path short without an error and adds no terminator, so a completely
        // filled buffer may hold only part of it; the buffer is then doubled, 2048 to 4096 and so
        // on, and read again.
        if (static_cast<size_t>(length) < buffer.size()) {
            std::string path(buffer.data(), static_cast<size_t>(length));
            size_t slash = path.rfind('/');
            // "/usr/bin/app" gives "/usr/bin", while "/app" has its only slash at 0 and gives "/"
            // rather than an empty string.
            folder =
                slash == 0 || slash == std::string::npos ? std::string("/") : path.substr(0, slash);
            return {};
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string TemporaryFolder()
{
    const char* variable = std::getenv("TMPDIR");
    std::string folder = variable && variable[0] == '/' ? variable : "/tmp/";
    // The folder starts with "/" in both cases, so it is not empty and back() is valid.
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return home;
    // Without an absolute HOME, the user database entry of the real user id decides.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/tmp";
}

// Relative values of XDG_CONFIG_HOME are invalid and ignored, as the base-directory rules say.
std::string PreferencesFolder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string base = config && config[0] == '/' ? config : HomeFolder() + "/.config";
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    return base + "/quillboard";
}

} // namespace

Status StandardFolderPath(StandardFolder folder, std::string& path)
{
    switch (folder) {
    case StandardFolder::Root:
        path = std::string(1, '/');
        return {};
    case StandardFolder::Program:
        return ProgramFolder(path);
    case StandardFolder::Temporary:
        path = TemporaryFolder();
        return {};
    case StandardFolder::Preferences:
        path = PreferencesFolder();
        return {};
    }
    return {EINVAL};
}

Status MakeFolders(const std::string& path)
{
    // The search starts at 1 to skip the leading slash: "/a/b" makes "/a", then "/a/b" once find
    // returns npos. The loop returns on npos before end + 1 could wrap to 0.
    for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        std::string prefix = path.substr(0, end);
        if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return Status::LastError();
        if (end == std::string::npos)
            return {};
    }
}

} // namespace platform::files
