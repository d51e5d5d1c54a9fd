// The automation channel's argument readers over one request line: a window name, coordinate
// pairs, a button, a step count, modifiers, key names and a sleep's milliseconds. Input: the
// line, without its line feed.
#include "app/automation/RequestArguments.h"
#include "platform/display/KeyTranslation.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string line(reinterpret_cast<const char*>(data), size);
    size_t nameEnd = line.find(' ');
    std::string arguments = nameEnd == std::string::npos ? std::string() : line.substr(nameEnd + 1);

    RequestArguments pointer(arguments);
    std::optional<std::string> title;
    if (pointer.WindowName(title)) {
        for (int coordinate = 0; coordinate < 4; ++coordinate) {
            std::optional<int32_t> value = pointer.Coordinate();
            if (value && (*value < -farthestCoordinate || *value > farthestCoordinate))
                std::abort();
        }
        PointerOptions options;
        ReadPointerOptions(pointer, nameEnd % 2, nameEnd % 3, options);
        if (options.steps < 1 || options.steps > 10000)
            std::abort();
    }

    RequestArguments key(arguments);
    if (std::optional<std::string> name = key.Word())
        platform::KeyTranslation::KeysymForName(*name);
    ParseModifiers(key.Rest());

    if (std::optional<uint32_t> milliseconds = ParseSleepMilliseconds(arguments)) {
        if (*milliseconds > longestSleep)
            std::abort();
    }
    return 0;
}
