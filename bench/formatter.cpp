// The framework formatter against the C library's snprintf on the program's own formats.
// Each case runs both ways on equivalent formats and arguments, one line beside the other.

#include "framework/data/CountedString.h"
#include "framework/data/UText.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>

namespace {

// Times pairs of writers, one calling UText::FormatText and one calling snprintf. Each entry of
// cases pairs the two under one name, main registers them as separate benchmarks, and Run calls
// the chosen one over and over on a stack buffer. The counted strings in names are converted once,
// before main starts, so that conversion is not part of any timing; the snprintf side reads the
// same text from literals.
struct Names
{
    Names()
    {
        CountedString::FromText(user, "Alice");
        CountedString::FromText(line, "shall we draw the harbour next?");
    }
    uint8_t user[CountedString::bufferSize];
    uint8_t line[CountedString::bufferSize];
};

const Names names;

using Writer = std::function<int(char* buffer, uint32_t size)>;

// Both writers share one signature, so Run can time either, and both pay the same price for the
// call through std::function.
struct Case
{
    const char* name;
    Writer formatText;
    Writer snprintfBaseline;
};

const Case cases[] = {
    {"dotted address",
     [](char* buffer, uint32_t size) {
         return int(UText::FormatText(buffer, size, "%d.%d.%d.%d", 192, 168, 10, 254));
     },
     [](char* buffer, uint32_t size) {
         return std::snprintf(buffer, size, "%d.%d.%d.%d", 192, 168, 10, 254);
     }},
    {"chat line prefix",
     [](char* buffer, uint32_t size) {
         // The # marks a counted string argument, where the snprintf line has a plain C string.
         // "Alice" is right-aligned in ten columns, behind five spaces.
         return int(UText::FormatText(buffer, size, "\r%#10.10s:  %#s", names.user, names.line));
     },
     [](char* buffer, uint32_t size) {
         return std::snprintf(buffer, size, "\r%10.10s:  %s", "Alice",
                              "shall we draw the harbour next?");
     }},
    {"error identifier",
     [](char* buffer, uint32_t size) {
         return int(UText::FormatText(buffer, size, "ID %hi/%hi [%li]", 8, 104, 111));
     },
     [](char* buffer, uint32_t size) {
         // In snprintf %li reads a long, so the argument must be 111L; a plain int there would be
         // undefined behaviour.
         return std::snprintf(buffer, size, "ID %hi/%hi [%li]", 8, 104, 111L);
     }},
    {"padded name and hex",
     [](char* buffer, uint32_t size) {
         return int(UText::FormatText(buffer, size, "%#-22.22s %#010x", names.user, 0xBEEFu));
     },
     [](char* buffer, uint32_t size) {
         // The width of ten includes the prefix, so 0xBEEF prints as 0x0000beef. "Alice" is
         // followed by 17 spaces to fill its 22 columns.
         return std::snprintf(buffer, size, "%-22.22s %#010x", "Alice", 0xBEEFu);
     }},
};

void Run(benchmark::State& state, const Writer& writer)
{
    char buffer[256];
    for (auto _ : state) {
        int length = writer(buffer, sizeof buffer);
        benchmark::DoNotOptimize(length);
        // Makes the compiler assume that the buffer is read, so the writes to it cannot be
        // dropped.
        benchmark::ClobberMemory();
    }
}

} // namespace

int main(int argc, char** argv)
{
    for (const Case& test : cases) {
        // The joined name is a temporary that dies with this statement; the library keeps its own
        // copy.
        benchmark::RegisterBenchmark((std::string(test.name) + "/FormatText").c_str(), Run,
                                     test.formatText);
        benchmark::RegisterBenchmark((std::string(test.name) + "/snprintf").c_str(), Run,
                                     test.snprintfBaseline);
    }
    benchmark::Initialize(&argc, argv);
    // A mistyped flag stops the program here, before anything is measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
