#pragma once

#include <algorithm>
#include <vector>

namespace bench {

// A figure over repeated runs: the median and the lowest and highest values.
struct Spread
{
    double median = 0;
    double low = 0;
    double high = 0;
};

inline Spread SpreadOf(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}

} // namespace bench
