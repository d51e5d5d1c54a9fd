#pragma once

#include <cstdint>

// What the canvas needs to know about each tool apart from its behaviour: the cursor it shows
// and the letter that chooses it.
namespace ToolTable {

constexpr int32_t toolCount = 12;

// The cursor kind of tool (the tools' own kinds 200 and up show as the arrow on this
// platform); the arrow for a value that is no tool.
int ToolCursor(int32_t tool);
// The tool whose shortcut letter is character, in either case; -1 when there is none.
int32_t ToolForShortcut(uint16_t character);

} // namespace ToolTable
