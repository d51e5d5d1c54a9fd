#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace bench {

// The sample below which the fraction `quantile` of the samples lie (nearest rank); reorders
// the samples.
inline uint64_t Percentile(std::vector<uint64_t>& samples, double quantile)
{
    if (samples.empty())
        return 0;
    size_t rank = size_t(quantile * double(samples.size() - 1) + 0.5);
    std::nth_element(samples.begin(), samples.begin() + long(rank), samples.end());
    return samples[rank];
}

} // namespace bench
