#pragma once

#include "framework/views/HitRecord.h"
#include "whiteboard/CMyPaletteWindow.h"
#include "whiteboard/CMySprayOptionsWindow.h"
#include "whiteboard/CMyTextOptionsWindow.h"
#include "whiteboard/CMyToolOptionsWindow.h"
#include "whiteboard/CMyToolsWindow.h"
#include "whiteboard/CMyWBWindow.h"
#include "whiteboard/CanvasCallbacks.h"
#include "whiteboard/ToolStripCommands.h"

#include <cstdint>
#include <memory>

// The whiteboard's windows as the program builds them at start-up: the tools strip, the
// whiteboard, the palette and the three tool option dialogs, each placed where it first shows
// and left hidden, wired to each other as the program wires them. The program and its tests
// both build them here.
class WhiteboardWindows
{
public:
    // The canvas hands finished operations to operationDone (with owner as its context) and
    // reads the local user's privilege word, which must outlive the windows.
    WhiteboardWindows(void* owner, OpDoneProc operationDone, const uint32_t* privileges);
    ~WhiteboardWindows();

    // Shows the tools, whiteboard and palette windows, in this order.
    void Show();

    // The hits of the palette, the tool strips and the option dialogs; false for every other
    // hit. request gets what a strip's double click leaves for the program to do; the option
    // dialogs it asks for are shown here.
    bool HandleHit(const HitRecord& hit, bool askBeforeErasing, ToolButtonRequest& request);
    // The text font as the text options dialog holds it now.
    void DescribeTextFont(FontDescription& description);

    CMyToolsWindow& Tools() const { return *m_tools; }
    CMyWBWindow& Whiteboard() const { return *m_whiteboard; }
    CMyPaletteWindow& Palette() const { return *m_palette; }
    CMyWBView& Canvas() const { return m_whiteboard->Canvas(); }
    CMyToolOptionsWindow& BrushShapes() const { return *m_brushShapes; }
    CMySprayOptionsWindow& SprayOptions() const { return *m_sprayOptions; }
    CMyTextOptionsWindow& TextOptions() const { return *m_textOptions; }

    WhiteboardWindows(const WhiteboardWindows&) = delete;
    WhiteboardWindows& operator=(const WhiteboardWindows&) = delete;

private:
    static void OperationDone(void* context, const DrawOp& op, const uint8_t* extra,
                              uint32_t extraLength);
    static void StripItemChosen(void* context, uint32_t strip, int32_t item);
    static void ColourPicked(void* context, const Colour& colour);
    static void TextOptionsWanted(void* context, FontDescription& description);
    void ShowOptionDialog(ToolButtonRequest request);
    void ConfirmBrushShape();
    void ConfirmSprayOptions();
    void ConfirmTextOptions();

    void* m_owner;
    OpDoneProc m_operationDone;
    // 48 x 224, 10 pixels in from the frame's top-left corner.
    std::unique_ptr<CMyToolsWindow> m_tools;
    // 400 x 400 at (70, 50), titled "Quillboard".
    std::unique_ptr<CMyWBWindow> m_whiteboard;
    // 138 x 138 at (480, 50).
    std::unique_ptr<CMyPaletteWindow> m_palette;
    std::unique_ptr<ToolStripCommands> m_strips;
    std::unique_ptr<CMyToolOptionsWindow> m_brushShapes;
    std::unique_ptr<CMySprayOptionsWindow> m_sprayOptions;
    std::unique_ptr<CMyTextOptionsWindow> m_textOptions;
};
