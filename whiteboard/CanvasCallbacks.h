#pragma once

#include "framework/graphics/UGraphicsColour.h"
#include "whiteboard/DrawOp.h"

#include <cstdint>

struct FontDescription;

// The strips of the tools window, known by their first icons.
constexpr uint32_t strip_Tools = 2000;
constexpr uint32_t strip_FillMode = 2080;
constexpr uint32_t strip_Pen = 2100;
// Strip items that are no cell: the previous selection, and the next cell (wrapping).
constexpr int32_t stripItem_Previous = -1;
constexpr int32_t stripItem_Next = -2;

// A finished operation for sending; extra is a text block's text, empty otherwise.
using OpDoneProc = void (*)(void* context, const DrawOp& op, const uint8_t* extra,
                            uint32_t extraLength);
// The text tool's font, size and style from the text options.
using TextStyleProc = void (*)(void* context, FontDescription& description);
// Selects item of a tools-window strip and sets the canvas from the strip's new selection.
using ToolStripProc = void (*)(void* context, uint32_t strip, int32_t item);
// The eyedropper took a colour from the board.
using ColourPickedProc = void (*)(void* context, const Colour& colour);

// How the canvas reaches its owner; context is the first argument of every procedure. A
// procedure left empty is not called.
struct CanvasCallbacks
{
    void* context = nullptr;
    OpDoneProc operationDone = nullptr;
    TextStyleProc textOptionsWanted = nullptr;
    ToolStripProc stripItemChosen = nullptr;
    ColourPickedProc colourPicked = nullptr;
};
