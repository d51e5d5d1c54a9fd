/*
 * Scans the folders of a layer table for includes that break the layer order. FindUpwardIncludes
 * picks the source files, CheckFile reads each line by line, and MayInclude judges quoted includes
 * by the two folders involved. Angle includes are only compared with a list of platform headers.
 * Findings follow the table's folder order.
 */
#include "tests/layers/UpwardIncludes.h"

#include <fstream>
#include <regex>

namespace {

// The libraries and system interfaces that only the platform layer (rank 0) may use: X11,
// FreeType, fontconfig, pixman, libpng, c-ares and sockets.
bool IsPlatformOnlyHeader(const std::string& header)
{
    // Matches the start of the name only, so "freetype" also covers the headers in folders whose
    // names begin that way.
    static const std::regex platformHeader(
        R"re(^(X11/|ft2build\.h|freetype|fontconfig/|pixman|png\.h|ares|sys/socket\.h|sys/un\.h|netinet/|arpa/|netdb\.h))re");
    return std::regex_search(header, platformHeader);
}

bool IsSourceFile(const std::filesystem::path& path)
{
    return path.extension() == ".h" || path.extension() == ".cpp";
}

void CheckFile(const std::filesystem::path& sourceRoot, const std::filesystem::path& file,
               const LayerTable& table, std::vector<UpwardInclude>& found)
{
    std::string relative = std::filesystem::relative(file, sourceRoot).generic_string();
    const LayerFolder* own = table.FolderOf(relative);
    if (!own)
        return;
    // Anchored at the line start, so an include behind // does not match. The "re" delimiter is
    // needed because the pattern itself contains )" and would end a plain raw string.
    static const std::regex includeLine(R"re(^\s*#\s*include\s*"([^"]+)")re");
    static const std::regex systemIncludeLine(R"re(^\s*#\s*include\s*<([^>]+)>)re");
    std::ifstream input(file);
    std::string line;
    for (int number = 1; std::getline(input, line); ++number) {
        std::smatch match;
        if (std::regex_search(line, match, includeLine)) {
            // The name is looked up as a path from the source root; a bare "B.h" belongs to no
            // folder and passes.
            const LayerFolder* target = table.FolderOf(match[1]);
            if (target && !MayInclude(*own, *target))
                found.push_back({relative, number, match[1]});
        } else if (std::regex_search(line, match, systemIncludeLine)) {
            // Tests may use platform headers directly, and rank 0 is the platform layer itself.
            if (!own->isTest && own->rank > 0 && IsPlatformOnlyHeader(match[1])) {
                std::string header(1, '<');
                header.append(match[1].str()).push_back('>');
                found.push_back({relative, number, header});
            }
        }
    }
}

} // namespace

bool MayInclude(const LayerFolder& from, const LayerFolder& to)
{
    // Must come before the rank comparison: tests/support has rank -2, so by rank alone product
    // code could include it.
    if (to.isTest && !from.isTest)
        return false;
    // Siblings share a rank but not a library, so neither may include the other. A test folder
    // carries its library's name and so reaches that library at equal rank.
    return from.library == to.library || to.rank < from.rank;
}

std::vector<UpwardInclude> FindUpwardIncludes(const std::filesystem::path& sourceRoot,
                                              const LayerTable& table)
{
    std::vector<UpwardInclude> found;
    for (const LayerFolder& folder : table.Folders()) {
        std::filesystem::path path = sourceRoot / folder.folder;
        // A folder listed but absent on disk is skipped, since the iterator would throw on it.
        if (!std::filesystem::is_directory(path))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
            // A folder nested in another folder of the table is checked as its own.
            if (entry.is_regular_file() && IsSourceFile(entry.path()) &&
                table.FolderOf(
                    std::filesystem::relative(entry.path(), sourceRoot).generic_string()) ==
                    &folder)
                CheckFile(sourceRoot, entry.path(), table, found);
        }
    }
    return found;
}
