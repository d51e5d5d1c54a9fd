#pragma once

#include <cstdint>

namespace platform {

// Decides which button presses are double clicks: the same button pressed again on the same
// target within the double-click time and close to the first press. The press after a double
// click starts a new pair.
class DoubleClickDetector
{
public:
    static constexpr uint32_t IntervalMilliseconds = 500;
    static constexpr int32_t Distance = 4;

    // target identifies where the press landed (a window's client area, its caption).
    bool Press(uint64_t target, uint16_t button, uint32_t time, int32_t x, int32_t y);
    void Reset() { m_armed = false; }

private:
    bool m_armed = false;
    uint64_t m_target = 0;
    uint16_t m_button = 0;
    uint32_t m_time = 0;
    int32_t m_x = 0;
    int32_t m_y = 0;
};

} // namespace platform
