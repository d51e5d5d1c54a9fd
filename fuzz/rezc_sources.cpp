// Every source reader and encoder of the resource compiler: the manifest, pixel-art icons and
// pictures, alert templates and message tables. Input: a selector byte, then the source's
// text, which the encoders read from a file as rezc does.
#include "tools/rezc/Encoders.h"
#include "tools/rezc/Manifest.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

// A file of this process's own in a folder of its own, rewritten for every input.
const std::string& SourcePath()
{
    static const std::string path = [] {
        char folder[] = "/tmp/quillboard-fuzz-rezc-XXXXXX";
        if (!mkdtemp(folder))
            std::abort();
        return std::string(folder) + "/source.txt";
    }();
    return path;
}

void WriteSource(const uint8_t* bytes, size_t size)
{
    int file = open(SourcePath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0 || write(file, bytes, size) != ssize_t(size))
        std::abort();
    close(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    WriteSource(data + 1, size - 1);
    const std::string& path = SourcePath();
    try {
        switch (data[0] % 5) {
        case 0:
            rezc::ReadManifest(path);
            break;
        case 1:
            rezc::EncodeIcon(path);
            break;
        case 2:
            rezc::EncodePixmap(path);
            break;
        case 3:
            rezc::EncodeAlert(path);
            break;
        default:
            rezc::EncodeErrorTable(path);
            break;
        }
    } catch (const std::runtime_error&) {
        // Malformed sources are refused with an error naming the line; the expected way out.
    }
    return 0;
}
