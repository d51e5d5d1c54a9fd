/*
 * Looks up a tool's cursor by index and finds a tool's index from its shortcut letter, both in one
 * constant table.
 */
#include "whiteboard/ToolTable.h"

#include "framework/window/UMouse.h"

namespace ToolTable {

namespace {

struct ToolEntry
{
    int cursor;
    char shortcut;
};

// Indexed by ToolId.
constexpr ToolEntry tools[toolCount] = {
    {200, 'P'},
    {201, 'E'},
    {Cursor::CrossHair, 'R'},
    {Cursor::CrossHair, 'O'},
    {Cursor::CrossHair, 'Y'},
    {Cursor::CrossHair, 'L'},
    {206, 'S'},
    {207, 'B'},
    {Cursor::CrossHair, 'T'},
    {Cursor::CrossHair, 'M'},
    {210, 'I'},
    {211, 'K'},
};

} // namespace

int ToolCursor(int32_t tool)
{
    if (tool < 0 || tool >= toolCount)
        return Cursor::Arrow;
    return tools[tool].cursor;
}

int32_t ToolForShortcut(uint16_t character)
{
    // The table holds capitals only, so 'p' (112) becomes 112 - 97 + 65 = 80, which is 'P' and
    // finds tool 0.
    if (character >= 'a' && character <= 'z')
        character = uint16_t(character - 'a' + 'A');
    for (int32_t tool = 0; tool < toolCount; ++tool) {
        if (tools[tool].shortcut == character)
            return tool;
    }
    return -1;
}

} // namespace ToolTable
