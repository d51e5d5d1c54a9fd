#pragma once

#include <optional>
#include <string>
#include <string_view>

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
};

} // namespace platform
