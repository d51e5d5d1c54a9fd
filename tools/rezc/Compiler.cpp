/*
 * Builds the resource file in one pass: manifest entries are checked and encoded in manifest
 * order, then laid out and written at the end. The output path is not touched until every earlier
 * step has succeeded, so a failed run leaves an existing output as it was. Errors travel as
 * exceptions up to RunRezc, which turns them into a message and an exit code.
 */
#include "tools/rezc/Compiler.h"

#include "tools/rezc/ResourceFileWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>

namespace rezc {
namespace {

// Checking before encoding lets the message point at the manifest line that names the source; an
// encoder gets only the source's path.
void CheckSourceReadable(const ManifestEntry& entry, const std::string& manifestPath)
{
    struct stat status;
    if (stat(entry.sourcePath.c_str(), &status) != 0)
        throw InputError(manifestPath, entry.line,
                         "cannot read source " + entry.sourcePath + ": " + std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        throw InputError(manifestPath, entry.line,
                         "source " + entry.sourcePath + " is not a plain file");
}

void WriteWhole(const std::string& outputPath, const Bytes& bytes)
{
    // Sits beside the output so that the rename stays within one folder and can replace an
    // existing file in one step.
    const std::string partial = outputPath + ".partial";
    {
        std::ofstream output(partial, std::ios::binary | std::ios::trunc);
        output.write(reinterpret_cast<const char*>(bytes.data()),
                     static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so an error such as a full disk may show in the stream state
        // only afterwards.
        output.close();
        if (!output) {
            std::remove(partial.c_str());
            throw std::runtime_error("cannot write " + partial);
        }
    }
    if (std::rename(partial.c_str(), outputPath.c_str()) != 0) {
        // Saved first because std::remove may overwrite errno.
        int failure = errno;
        std::remove(partial.c_str());
        throw std::runtime_error("cannot write " + outputPath + ": " + std::strerror(failure));
    }
}

} // namespace

void CompileManifest(const std::string& manifestPath, const std::string& outputPath,
                     const EncoderTable& encoders)
{
    std::vector<ResourceItem> items;
    for (const ManifestEntry& entry : ReadManifest(manifestPath)) {
        CheckSourceReadable(entry, manifestPath);
        Encoder encode = encoders[static_cast<size_t>(entry.encoder)];
        items.push_back({entry.type, entry.id, encode(entry.sourcePath)});
    }
    WriteWhole(outputPath, BuildResourceFile(std::move(items)));
}

int RunRezc(int argumentCount, const char* const* arguments, const EncoderTable& encoders,
            std::ostream& errors)
{
    if (argumentCount != 3) {
        errors << "usage: rezc MANIFEST OUTPUT\n";
        return 2;
    }
    try {
        CompileManifest(arguments[1], arguments[2], encoders);
        return 0;
    } catch (const InputError& error) {
        // Already starts with file and line, so it gets no "rezc: " prefix. This handler must come
        // first, as InputError is also a std::exception.
        errors << error.what() << "\n";
    } catch (const std::exception& error) {
        errors << "rezc: " << error.what() << "\n";
    }
    return 1;
}

} // namespace rezc
