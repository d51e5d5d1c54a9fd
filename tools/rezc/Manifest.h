#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The resource manifest: UTF-8 text, one item per line as "TYPE NUMBER ENCODER SOURCE".
// Blank lines and lines whose first non-blank character is "#" are skipped. TYPE is exactly
// four printable characters, NUMBER a decimal 32-bit id (negative ids are their two's
// complement; 0 is not allowed, nor the same id twice for one type), ENCODER one of raw, icon,
// pixmap, alert or errors, and SOURCE the rest of the line: a path relative to the manifest's
// folder.
namespace rezc {

enum class EncoderKind
{
    Raw,
    Icon,
    Pixmap,
    Alert,
    Errors,
};
constexpr size_t encoderKindCount = 5;

struct ManifestEntry
{
    uint32_t type;
    uint32_t id;
    EncoderKind encoder;
    std::string sourcePath; // the manifest's folder joined with SOURCE
    int line;
};

// Raises InputError naming the manifest and line for every malformed entry, and
// std::runtime_error when the manifest cannot be read.
std::vector<ManifestEntry> ReadManifest(const std::string& manifestPath);

} // namespace rezc
