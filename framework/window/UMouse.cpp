/*
 * Remembers the requested cursor kind and passes changes to the display's callback if one is
 * installed; GetCursor returns the kind as requested, even where the arrow is shown in its place.
 */
#include "framework/window/UMouse.h"

namespace {
int s_cursorKind = Cursor::Arrow;
void (*s_showCursor)(int);
} // namespace

namespace UMouse {

void SetCursor(int kind)
{
    if (kind == s_cursorKind)
        return;
    s_cursorKind = kind;
    if (s_showCursor)
        s_showCursor(kind > Cursor::SizeDiagonalUp ? Cursor::Arrow : kind);
}

int GetCursor()
{
    return s_cursorKind;
}

void SetCursorDisplay(void (*show)(int))
{
    s_showCursor = show;
}

uint32_t GetDoubleClickTime()
{
    return 500;
}

uint32_t GetCaretTime()
{
    return 530;
}

} // namespace UMouse
