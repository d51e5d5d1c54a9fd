#pragma once

#include "platform/clipboard/Clipboard.h"

namespace platform {

// A clipboard private to this process, for running without a display.
class ClipboardInProcess final : public Clipboard
{
public:
    std::optional<std::string> GetText() override { return m_text; }
    bool SetText(std::string_view text) override
    {
        m_text.emplace(text);
        return true;
    }

private:
    std::optional<std::string> m_text;
};

} // namespace platform
