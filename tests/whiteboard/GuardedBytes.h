#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A copy of some bytes that ends right before an inaccessible page, so a decoder that reads
// even one byte past the end stops the test at once, in every build.
class GuardedBytes
{
public:
    explicit GuardedBytes(const std::vector<uint8_t>& bytes);
    ~GuardedBytes();
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;

    const uint8_t* Data() const { return data; }
    uint32_t Length() const { return length; }

private:
    void* mapping = nullptr;
    size_t mappingSize = 0;
    const uint8_t* data = nullptr;
    uint32_t length = 0;
};
