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

// Every quoted include, under the table's folders, of a header that the including file's layer
// may not use: one of a higher or a sibling layer, or a test header included by the product.
std::vector<UpwardInclude> FindUpwardIncludes(const std::filesystem::path& sourceRoot,
                                              const LayerTable& table);

// Whether a file of folder from may include a header of folder to.
bool MayInclude(const LayerFolder& from, const LayerFolder& to);
