#pragma once

#include "tools/rezc/Encoders.h"
#include "tools/rezc/Manifest.h"

#include <array>
#include <ostream>
#include <string>

// The resource compiler: reads a manifest, encodes every entry's source and writes the
// resource file. The encoders come in as a table so that the library holds no reference to
// encoders it does not need.
namespace rezc {

using Encoder = Bytes (*)(const std::string& sourcePath);
using EncoderTable = std::array<Encoder, encoderKindCount>; // indexed by EncoderKind

// Raises InputError for bad input (the manifest or a source) and std::runtime_error for
// failures to read or write files. The output appears whole or not at all.
void CompileManifest(const std::string& manifestPath, const std::string& outputPath,
                     const EncoderTable& encoders);

// The command line "rezc MANIFEST OUTPUT": 0 on success; 1 with "file:line: what is wrong"
// (or another reason) on errors; 2 with a usage line for wrong arguments.
int RunRezc(int argumentCount, const char* const* arguments, const EncoderTable& encoders,
            std::ostream& errors);

} // namespace rezc
