/*
 * Runs the preview from the command line: it loads one item, decodes it to RGBA, fills and
 * enlarges it as asked, and writes the PNG. The arguments are checked in full before a file is
 * opened, and a bad set prints the usage and exits with 2. Failures after that arrive as
 * exceptions, are reported with the item's type and number, and exit with 1.
 */
#include "tools/rezpreview/DataFileReader.h"
#include "tools/rezpreview/PngWriter.h"
#include "tools/rezpreview/PreviewImage.h"

#include <charconv>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

// rezpreview DATAFILE TYPE NUMBER OUT.png [--scale N] [--background RRGGBB]
// Writes an "ICON" (every image side by side, transparency as alpha) or a "PIXM" item of a
// resource data file as a PNG, for looking at the artwork outside the program.
namespace {

constexpr const char* usage =
    "usage: rezpreview DATAFILE TYPE NUMBER OUT.png [--scale N] [--background RRGGBB]\n"
    "  TYPE is ICON or PIXM; --scale enlarges each pixel to N x N (1 to 32);\n"
    "  --background paints transparent pixels in that colour instead of leaving them clear.\n";

struct Options
{
    std::string dataFile;
    std::string type;
    int32_t number = 0;
    std::string output;
    int scale = 1;
    std::optional<uint32_t> background;
};

// The whole text must be one number: "12x", an empty text, a leading plus sign or an overflowing
// value gives no result.
template <typename Number> std::optional<Number> Parse(const std::string& text, int base = 10)
{
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<Options> ParseOptions(int argumentCount, char** arguments)
{
    if (argumentCount < 5)
        return std::nullopt;
    Options options;
    options.dataFile = arguments[1];
    options.type = arguments[2];
    std::optional<int32_t> number = Parse<int32_t>(arguments[3]);
    options.output = arguments[4];
    if ((options.type != "ICON" && options.type != "PIXM") || !number)
        return std::nullopt;
    options.number = *number;
    // Options come as name and value pairs, so a name without a value is an error. When an option
    // is repeated, the last one counts.
    for (int index = 5; index < argumentCount; index += 2) {
        std::string name = arguments[index];
        if (index + 1 >= argumentCount)
            return std::nullopt;
        std::string value = arguments[index + 1];
        if (name == "--scale") {
            std::optional<int> scale = Parse<int>(value);
            if (!scale || *scale < 1 || *scale > 32)
                return std::nullopt;
            options.scale = *scale;
        } else if (name == "--background") {
            options.background = Parse<uint32_t>(value, 16);
            // The length test refuses short forms such as "FFF", which would parse as 0x000FFF.
            if (value.size() != 6 || !options.background)
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

// Packs four characters with the first in the highest byte: "ICON" becomes 0x49434F4E. The text
// must have four characters, which ParseOptions ensures by accepting just two names.
uint32_t TypeCode(const std::string& type)
{
    return uint32_t(uint8_t(type[0])) << 24 | uint32_t(uint8_t(type[1])) << 16 |
           uint32_t(uint8_t(type[2])) << 8 | uint8_t(type[3]);
}

} // namespace

int main(int argumentCount, char** arguments)
{
    std::optional<Options> options = ParseOptions(argumentCount, arguments);
    if (!options) {
        std::cerr << usage;
        return 2;
    }
    try {
        DataFileReader dataFile(options->dataFile);
        std::vector<uint8_t> item = dataFile.Load(TypeCode(options->type), options->number);
        PreviewImage image = options->type == "ICON" ? DecodeIcon(item) : DecodePixmap(item);
        if (options->background)
            FillTransparent(image, *options->background);
        // The output file is created only after loading and decoding have succeeded, so a bad item
        // leaves an existing file untouched. Filling before enlarging gives the same picture with
        // fewer pixels to visit.
        WritePng(Enlarge(image, options->scale), options->output);
    } catch (const std::exception& error) {
        std::cerr << "rezpreview: " << options->type << " " << options->number << ": "
                  << error.what() << "\n";
        return 1;
    }
    return 0;
}
