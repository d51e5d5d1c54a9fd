#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The system clipboard as the framework sees it: text in the program's 8-bit ISO-8859-1 with
// carriage-return line-feed pairs as line ends. Backends convert to the system's form at the
// boundary.
class Clipboard
{
public:
    virtual ~Clipboard() = default;

    // The clipboard's text, or nothing when it holds none or could not be read in time.
    virtual std::optional<std::string> GetText() = 0;
    // Puts a copy of the text on the clipboard; false when the system refused it.
    virtual bool SetText(std::string_view text) = 0;
    // The clipboard's picture as PNG bytes (image/png), or nothing.
    virtual std::optional<std::vector<uint8_t>> GetPng() = 0;
    // Puts the PNG bytes on the clipboard as its picture, in place of any text; false when the
    // system refused them.
    virtual bool SetPng(std::vector<uint8_t> png) = 0;
};

} // namespace platform
