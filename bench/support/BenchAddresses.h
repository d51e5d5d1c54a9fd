#pragma once

#include <cstdlib>
#include <string>

namespace bench {

// Loopback addresses for the benchmarks' listeners: the first three numbers come from
// QB_BENCH_NETWORK (default 127.77.0), the last from 240 up, which the tests never use.
inline std::string BenchAddress(int index)
{
    const char* network = std::getenv("QB_BENCH_NETWORK");
    std::string prefix = network && *network ? network : "127.77.0";
    return prefix + "." + std::to_string(240 + index);
}

} // namespace bench
