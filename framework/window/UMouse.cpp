#include "framework/window/UMouse.h"

#include "platform/display/DoubleClickDetector.h"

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

// The interval the display pairs presses within, so that views agree with it on every click.
uint32_t GetDoubleClickTime()
{
    return platform::DoubleClickDetector::IntervalMilliseconds;
}

uint32_t GetCaretTime()
{
    return 530;
}

} // namespace UMouse
