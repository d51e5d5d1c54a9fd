#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The layers of layers.txt, with the test folders among them: every folder has a rank and
// the library it belongs to or links.
struct LayerFolder
{
    int rank = -1; // below every layer: test helpers and tests that link no layer
    std::string library;
    std::string folder; // relative to the source root, without a trailing slash
    bool isTest = false;
};

class LayerTable
{
public:
    static LayerTable Read(const std::filesystem::path& tableFile);

    // The folder that holds path (relative to the source root), or null for files no layer
    // claims (tools, benchmarks, relative includes).
    const LayerFolder* FolderOf(const std::string& path) const;
    const std::vector<LayerFolder>& Folders() const { return m_folders; }

private:
    std::vector<LayerFolder> m_folders;
};
