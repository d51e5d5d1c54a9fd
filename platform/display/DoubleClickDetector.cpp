/*
 * Compares each press with the remembered previous one and then replaces it, so a press that fails
 * to pair can begin the next pair.
 */
#include "platform/display/DoubleClickDetector.h"

#include <cstdlib>

namespace platform {

bool DoubleClickDetector::Press(uint64_t target, uint16_t button, uint32_t time, int32_t x,
                                int32_t y)
{
    // The unsigned difference stays right when the 32-bit time wraps.
    bool isDouble = m_armed && target == m_target && button == m_button &&
                    uint32_t(time - m_time) <= IntervalMilliseconds &&
                    std::abs(x - m_x) <= Distance && std::abs(y - m_y) <= Distance;
    m_armed = !isDouble;
    m_target = target;
    m_button = button;
    m_time = time;
    m_x = x;
    m_y = y;
    return isDouble;
}

} // namespace platform
