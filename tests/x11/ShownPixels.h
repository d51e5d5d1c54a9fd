#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What an X server shows in one window, read back from the server as 0x00RRGGBB rows.
class ShownPixels
{
public:
    // Empty when the display or the window cannot be read.
    ShownPixels(const std::string& displayName, unsigned long window);

    // A colour that no pixel has, outside the window.
    static constexpr uint32_t Outside = 0xFFFFFFFF;

    uint32_t At(int x, int y) const;
    size_t DistinctColours() const;
    bool WritePng(const std::string& path) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint32_t> m_pixels;
};
