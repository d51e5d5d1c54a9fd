#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// The resource compiler turns each manifest entry's source file into the bytes of one item.
// Every encoder reads one source file and raises InputError, naming the file and line, when
// the source is malformed.
namespace rezc {

struct InputError : std::runtime_error {
    InputError(std::string file, int line, const std::string& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + message)
        , file(std::move(file))
        , line(line)
    {
    }
    std::string file;
    int line;
};

using Bytes = std::vector<uint8_t>;

Bytes EncodeRaw(const std::string& sourcePath);
Bytes EncodeIcon(const std::string& sourcePath);        // the icon resource layout
Bytes EncodePixmap(const std::string& sourcePath);      // the PIXM picture layout
Bytes EncodeAlert(const std::string& sourcePath);       // the MSGB alert template
Bytes EncodeErrorTable(const std::string& sourcePath);  // the EMSG message table

} // namespace rezc
