/*
 * Holds the last text or picture in memory for this process; setting one drops the other, so at
 * most one is present, and a read returns a copy, or nothing for the kind not held.
 */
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
        m_png.reset();
        return true;
    }
    std::optional<std::vector<uint8_t>> GetPng() override { return m_png; }
    bool SetPng(std::vector<uint8_t> png) override
    {
        m_png = std::move(png);
        m_text.reset();
        return true;
    }

private:
    std::optional<std::string> m_text;
    std::optional<std::vector<uint8_t>> m_png;
};

} // namespace platform
