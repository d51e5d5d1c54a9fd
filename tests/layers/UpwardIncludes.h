#pragma once

#include "tests/layers/LayerTable.h"

#include <filesystem>
#include <string>
#include <vector>

struct UpwardInclude
{
    std::string file; // relative to the source root
    int line = 0;
    std::string header;
};

// Every include, under the table's folders, of a header that the including file's layer may
// not use: one of a higher or a sibling layer, a test header included by the product, or a
// header of the platform's libraries (X11, FreeType, pixman, sockets, ...) outside the
// platform layer (rank 0).
std::vector<UpwardInclude> FindUpwardIncludes(const std::filesystem::path& sourceRoot,
                                              const LayerTable& table);

// Whether a file of folder from may include a header of folder to.
bool MayInclude(const LayerFolder& from, const LayerFolder& to);
