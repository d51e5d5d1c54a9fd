/*
 * Turns a text table of layers into a list of ranked folders and finds the folder a path belongs
 * to. Read holds the "test" lines back until the whole file is read, because a test folder takes
 * its rank from layers that may be listed further down. FolderOf then searches layers and test
 * folders alike.
 */
#include "tests/layers/LayerTable.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// A test folder stands where the highest layer among its libraries stands.
LayerFolder TestFolder(const std::vector<LayerFolder>& layers, const std::string& folder,
                       const std::vector<std::string>& libraries)
{
    // Libraries the table does not know leave the rank at -1, just under the lowest layer, and the
    // first name stays.
    LayerFolder test{-1, libraries.empty() ? "none" : libraries[0], folder, true};
    for (const std::string& library : libraries) {
        for (const LayerFolder& layer : layers) {
            // On equal ranks the library named first wins. With ranks 0 and 1, the one at 1 gives
            // both rank and library.
            if (layer.library == library && layer.rank > test.rank) {
                test.rank = layer.rank;
                test.library = library;
            }
        }
    }
    return test;
}

} // namespace

LayerTable LayerTable::Read(const std::filesystem::path& tableFile)
{
    std::ifstream input(tableFile);
    if (!input)
        throw std::runtime_error("cannot read " + tableFile.string());
    LayerTable table;
    std::vector<std::pair<std::string, std::vector<std::string>>> tests;
    std::string line;
    while (std::getline(input, line)) {
        std::istringstream words(line);
        std::string first;
        // Skips blank lines, where no word can be read, and comments.
        if (!(words >> first) || first[0] == '#')
            continue;
        LayerFolder entry;
        if (first == "test") {
            std::string folder, library;
            words >> folder;
            std::vector<std::string> libraries;
            while (words >> library)
                libraries.push_back(library);
            tests.emplace_back("tests/" + folder, libraries);
            continue;
        }
        // A first word that is not a number makes stoi throw, which ends the reading.
        entry.rank = std::stoi(first);
        words >> entry.library >> entry.folder;
        table.m_folders.push_back(entry);
    }
    // A copy of the layers alone, so test folders appended by the loop are not searched for
    // libraries.
    std::vector<LayerFolder> layers = table.m_folders;
    for (const auto& [folder, libraries] : tests)
        table.m_folders.push_back(TestFolder(layers, folder, libraries));
    // Beneath even the tests that link no layer, so that every test may use the helpers.
    table.m_folders.push_back({-2, "support", "tests/support", true});
    return table;
}

// The result points into m_folders and is valid only as long as the table is.
const LayerFolder* LayerTable::FolderOf(const std::string& path) const
{
    const LayerFolder* found = nullptr;
    for (const LayerFolder& folder : m_folders) {
        const std::string& prefix = folder.folder;
        // The slash check keeps folder "mid" from claiming "middle/A.h".
        bool inside = path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 &&
                      path[prefix.size()] == '/';
        // The longest prefix wins, so a nested folder takes precedence over the one around it.
        if (inside && (!found || prefix.size() > found->folder.size()))
            found = &folder;
    }
    return found;
}
