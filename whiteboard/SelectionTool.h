#pragma once

#include "framework/graphics/UGraphicsImage.h"
#include "whiteboard/CanvasTool.h"

#include <vector>

// The selection: a marquee dragged out over the board marks a rectangle, whose pixels can then
// be dragged elsewhere (the place they came from turning white) or deleted. The board itself
// changes only when the selection is finished, which sends the move.
class SelectionTool : public CanvasTool
{
public:
    enum State : int32_t
    {
        state_None = 0,
        state_Marquee = 1,
        state_Selected = 2,
        state_Moving = 3,
    };

    explicit SelectionTool(ToolHost& host) : CanvasTool(host) {}

    void Press(Point point, uint16_t modifiers) override;
    void Drag(Point point, uint16_t modifiers) override;
    void Release(Point point) override;
    // Commits a selected selection: its pixels go to the destination and the move is sent.
    void Finish() override;
    void Reset() override;
    void DrawFeedback(GraphicsContext* context) override;

    // The whole board, selected.
    void SelectAll();
    // Whitens the selected pixels, sends the white rectangle, and finishes the selection. A
    // pasted picture not yet placed is dropped instead.
    void Delete();
    // A pasted picture (depth 32, rows of width x 4 bytes) selected at the board's top-left,
    // to be moved like any selection; finishing it draws it and hands it over as a pasted
    // picture (code 50, the pixels as the extra bytes).
    void Float(int32_t width, int32_t height, std::vector<uint8_t> pixels);
    bool IsFloating() const { return !m_floating.empty(); }
    // Puts the selected pixels on the clipboard as a picture.
    void Copy();

    const SelectionData& Selection() const { return m_selection; }
    bool IsSelected() const { return m_selection.state == state_Selected; }

private:
    void StartMarquee(Point point);
    void DragMarquee(Point point, uint16_t modifiers);
    void DragSelection(Point point);
    void ShowCursorFor(Point point);
    void RedrawBoth();
    void PlaceFloating();
    // The floating picture as a pixel map.
    PixMap FloatingMap() const;

    SelectionData m_selection{};
    std::vector<uint8_t> m_floating;
};
