#pragma once

#include "framework/graphics/UGraphics.h"
#include "shared/SharedNumbers.h"

#include <cstdint>

// The whiteboard's tools. Each identifier is also the message type of the tool's drawing
// operation.
enum ToolId : int32_t
{
    tool_Pencil = 0,
    tool_Eraser = 1,
    tool_Rectangle = 2,
    tool_Oval = 3,
    tool_Polygon = 4,
    tool_Line = 5,
    tool_Spray = 6,
    tool_Brush = 7,
    tool_Text = 8,
    tool_Select = 9,
    tool_Eyedropper = 10,
    tool_Fill = 11,
};

// The shared picture's size; the canvas's bounds are (0, 0, 400, 400).
constexpr int32_t whiteboardWidth = 400;
constexpr int32_t whiteboardHeight = 400;

// Most points a stroke gathers before it is sent, and most vertices of a polygon (the record
// has room for the rubber-band point after the last vertex, and one more).
constexpr int32_t strokePointCapacity = 20;
constexpr int32_t polygonPointCapacity = 22;
constexpr int32_t polygonVertexLimit = 20;

// Pencil and eraser.
struct StrokeData
{
    Point points[strokePointCapacity];
    int32_t count;
};

struct BrushStrokeData
{
    Point points[strokePointCapacity];
    int32_t count;
    uint8_t shape; // 0 to 17
};

struct SprayData
{
    int32_t seed;
    Point points[strokePointCapacity];
    int32_t count;
    int32_t radius;
    int32_t flow; // dots per step
};

struct PolygonData
{
    Point points[polygonPointCapacity];
    int32_t count;
    int16_t inProgress;
};

// Rectangle, oval and line.
struct ShapeData
{
    Point anchor;
    Point current;
    Rect rect;
    Rect previous;
};

struct TextBoxData
{
    Point anchor;
    Point current;
    Rect box;
    Rect previous;
    int32_t state;
};

struct SelectionData
{
    Point grabOffset;
    Point current;
    Rect source;
    Rect destination;
    Rect previous;
    int32_t state;
    GraphicsContext* floating; // off-screen picture being moved, or none
};

// Fill and eyedropper.
struct PointData
{
    Point point;
};

// The tool's own part of an operation. The canvas keeps its tool state in the same storage;
// the operation code says which variant is in use.
union DrawOpData {
    // Starts as an all-zero polygon, the largest variant, so every variant reads as empty.
    DrawOpData() : polygon{} {}

    StrokeData stroke;
    BrushStrokeData brush;
    SprayData spray;
    PolygonData polygon;
    ShapeData shape;
    TextBoxData textBox;
    SelectionData selection;
    PointData point;
};

// One finished drawing operation, handed by the canvas to the application for sending. The
// text of a text block travels beside it, not in it.
struct DrawOp
{
    int32_t code = tool_Pencil;
    int32_t fillMode = 0; // 0 frame, 1 fill
    int32_t penIndex = 0; // 0 to 5; the pen is penIndex + 1 pixels wide
    Colour colour{};
    DrawOpData data;
};
