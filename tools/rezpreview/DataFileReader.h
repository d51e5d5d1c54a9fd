#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace URez {
struct ResFile;
}

// Reads items straight from a resource data file anywhere on disk, through the framework's
// resource module with read procedures of its own (the program's own opening looks only
// beside the program).
class DataFileReader
{
public:
    // Raises std::runtime_error when the file cannot be opened or is not a resource file.
    explicit DataFileReader(const std::string& path);
    ~DataFileReader();
    DataFileReader(const DataFileReader&) = delete;
    DataFileReader& operator=(const DataFileReader&) = delete;

    // The item's bytes; raises std::runtime_error when the file has no such item.
    std::vector<uint8_t> Load(uint32_t type, int32_t id);

private:
    std::string path_;
    std::FILE* file_ = nullptr;
    URez::ResFile* resources_ = nullptr;
};
