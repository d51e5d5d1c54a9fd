#pragma once

#include "framework/window/UApplication.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace bench {

// Figures that the benchmarks of one program record as they run, by benchmark and figure
// name, so that the program can print each one beside its baseline at the end.
inline std::map<std::string, double>& RecordedFigures()
{
    static std::map<std::string, double> figures;
    return figures;
}

inline void RecordFigure(const std::string& benchmark, const std::string& figure, double value)
{
    RecordedFigures()[benchmark + "/" + figure] = value;
}

// The figure, or 0 when that benchmark did not run.
inline double RecordedFigure(const std::string& benchmark, const std::string& figure)
{
    auto found = RecordedFigures().find(benchmark + "/" + figure);
    return found == RecordedFigures().end() ? 0 : found->second;
}

// Runs the registered benchmarks, then prints the program's comparison of figures and baselines.
inline int RunAndCompare(int argc, char** argv, void (*printComparison)())
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    printComparison();
    benchmark::Shutdown();
    UApplication::RunExitProcs();
    return 0;
}

} // namespace bench
