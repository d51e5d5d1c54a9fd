/*
 * Gives the framework's resource module access to a file through two callbacks over a C file
 * stream, and copies items out of it as byte vectors. The stream is handed over as the callbacks'
 * context, so it must stay open as long as the resource file does. Framework errors are turned
 * into std::runtime_error with the path added.
 */
#include "tools/rezpreview/DataFileReader.h"

#include "framework/data/SError.h"
#include "framework/data/UMemory.h"
#include "framework/data/URez.h"

#include <stdexcept>

namespace {

// count carries the wanted size in and the size actually read out; a failed seek gives 0.
size_t ReadAt(void* context, uint64_t offset, void* buffer, size_t& count)
{
    auto* file = static_cast<std::FILE*>(context);
    if (fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0)
        count = 0;
    else
        count = std::fread(buffer, 1, count, file);
    return count;
}

uint64_t SizeOf(void* context)
{
    auto* file = static_cast<std::FILE*>(context);
    if (fseeko(file, 0, SEEK_END) != 0)
        return 0;
    off_t size = ftello(file);
    return size < 0 ? 0 : static_cast<uint64_t>(size);
}

std::string Describe(const SError& error)
{
    return "error " + std::to_string(error.errorClass) + "/" + std::to_string(error.id);
}

} // namespace

DataFileReader::DataFileReader(const std::string& path) : path_(path)
{
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_)
        throw std::runtime_error(path + ": cannot open the file");
    try {
        resources_ = URez::NewResFile(ReadAt, nullptr, SizeOf, nullptr, nullptr, file_, false);
    } catch (const SError& error) {
        // The destructor does not run when a constructor throws, so the stream has to be closed
        // here.
        std::fclose(file_);
        throw std::runtime_error(path + ": not a readable resource file (" + Describe(error) + ")");
    }
}

DataFileReader::~DataFileReader()
{
    // The resource file goes first, while the stream its callbacks use is still open.
    URez::CloseResFile(resources_);
    std::fclose(file_);
}

std::vector<uint8_t> DataFileReader::Load(uint32_t type, int32_t id)
{
    Handle data = nullptr;
    try {
        data = URez::LoadItem(resources_, type, id, true);
    } catch (const SError& error) {
        throw std::runtime_error(path_ + ": cannot read the item (" + Describe(error) + ")");
    }
    if (!data)
        throw std::runtime_error(path_ + ": the file holds no such item");
    // The bytes are copied before the item is released, so the result does not depend on the
    // handle.
    std::vector<uint8_t> bytes(UMemory::GetHandleSize(data));
    UMemory::ReadFromHandle(data, 0, bytes.data(), static_cast<uint32_t>(bytes.size()));
    URez::ReleaseItem(resources_, type, id);
    return bytes;
}
