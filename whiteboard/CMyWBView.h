#pragma once

#include "framework/views/CView.h"
#include "whiteboard/CanvasCallbacks.h"
#include "whiteboard/CanvasTool.h"
#include "whiteboard/IncomingPictures.h"
#include "whiteboard/ToolHost.h"
#include "whiteboard/ToolTable.h"
#include "whiteboard/WhiteboardImage.h"

#include <array>
#include <cstdint>
#include <memory>

struct ReceivedOp;
class SelectionTool;
class TextTool;

// The whiteboard canvas. It owns the shared picture, a 400 x 400 board image that every local
// tool and every received operation draws into, and shows it by copying it to the screen with
// the current tool's live feedback drawn over the copy (never into the board). It holds the
// drawing state the tools share, routes the mouse, the keyboard and its timer to the current
// tool, and hands each finished operation to its owner for sending.
class CMyWBView : public CView, private ToolHost
{
public:
    static constexpr uint32_t viewIdentifier = 300;

    CMyWBView(CViewHandler* handler, const Rect& bounds);
    ~CMyWBView() override;

    void Draw(GraphicsContext* context, const Rect& update, int16_t depth) override;
    void MouseDown(const MouseEvent& event) override;
    void MouseUp(const MouseEvent& event) override;
    void MouseEnter(const MouseEvent& event) override;
    void MouseMove(const MouseEvent& event) override;
    void MouseLeave(const MouseEvent& event) override;
    void KeyDown(const KeyEvent& event) override;
    void KeyRepeat(const KeyEvent& event) override;
    bool SetState(uint8_t state) override;
    void Timer(UTimerRef timer) override;

    void SetCallbacks(const CanvasCallbacks& callbacks) { m_callbacks = callbacks; }
    // The local user's privilege word, which the canvas reads before every drawing action.
    // Until it is given, the canvas's own word allows everything.
    void SetPrivileges(const uint32_t* privileges);

    // Ends the current tool's work (a polygon in progress is finished), then makes tool
    // current with its state reset. A value that is no tool is ignored.
    void SetTool(int32_t tool);
    void SetFillMode(int32_t mode);
    void SetPenIndex(int32_t index);
    void SetColour(const Colour& colour);
    void SetSprayOptions(int32_t radius, int32_t flow);
    void SetBrushShape(uint8_t shape);
    // 7 while the option "Fast Connection" is on, 20 otherwise.
    void SetPointsPerOperation(int32_t points);

    int32_t GetTool() const { return m_settings.tool; }
    int32_t GetFillMode() const { return m_settings.fillMode; }
    int32_t GetPenIndex() const { return m_settings.penIndex; }
    Colour GetColour() const { return m_settings.colour; }
    const DrawingSettings& Settings() const override { return m_settings; }

    // Whether the local user may draw; when not, the refusal alert has been shown.
    bool CheckDrawPrivilege() override;

    // Makes the selection tool current with the whole board selected.
    void SelectAll();
    // Control+V: the clipboard's picture as a selection at the board's top-left, which
    // finishing draws and hands over; a beep when the clipboard holds no picture, and the
    // refusal alert without the paste privilege.
    void PasteFromClipboard();
    const SelectionTool& Selection() const { return *m_selection; }
    const TextTool& Text() const { return *m_text; }
    // The font that text typed from now on is shown in (the text options' confirmed font).
    void SetTextFont(const FontDescription& font);

    // Whitens the whole board and hands the erase over for sending.
    void EraseBoard();
    // Draws the board picture (icon 999) over the whole board.
    void StampBoardPicture();
    // Stamps the board picture and hands it over for sending.
    void ShareBoardPicture();
    // Draws four guide lines across the board in the current colour and pen, each handed
    // over as a line of its own.
    void DrawGuideLines();
    // Draws an operation received from a peer into the board and redraws what it touched.
    void ApplyReceived(const ReceivedOp& op);
    // Whitens the whole board without handing anything over: a received erase, or a new
    // guest's board.
    void ApplyErase();

    // A picture pasted by a peer, announced before its pixels arrive; false when its
    // description is refused. palette holds paletteCount entries of 4 bytes.
    bool BeginIncomingPicture(uint32_t transferId, const Rect& destination, uint32_t depth,
                              uint32_t rowBytes, uint32_t paletteCount, uint32_t reserved,
                              const uint8_t* palette);
    // Pixels of a picture begun before; it is drawn once its last byte is in.
    void AddPictureData(uint32_t transferId, const uint8_t* bytes, uint32_t length);
    // The rest of that picture will not come.
    void AbandonIncomingPicture(uint32_t transferId);
    const IncomingPictures& PicturesArriving() const { return m_pictures; }

    WhiteboardImage& Board() override { return m_board; }
    const WhiteboardImage& Board() const { return m_board; }

protected:
    // Tells the user that an action is refused: alert 170 with the action's phrase.
    virtual void ShowRefusal(const char* action);

private:
    // ToolHost
    bool IsButtonHeld() const override;
    bool IsPointerInside() const override;
    void RedrawArea(const Rect& area) override;
    void StartTimer(uint32_t periodMilliseconds) override;
    void StopTimer() override;
    void OperationDone(const DrawOp& op, const uint8_t* extra, uint32_t extraLength) override;
    void PickColour(const Colour& colour) override;
    void ShowCursor(int kind) override;
    void DescribeTextFont(FontDescription& description) override;

    CanvasTool* CurrentTool() const;
    Point CanvasPoint(const MouseEvent& event) const;
    void ChooseStripItem(uint32_t strip, int32_t item);
    void ShowToolCursor();
    // The keys that act on a selected selection: copy and cut with Control, delete without.
    bool SelectionKey(const KeyEvent& event);

    WhiteboardImage m_board;
    IncomingPictures m_pictures;
    DrawingSettings m_settings;
    CanvasCallbacks m_callbacks;
    uint32_t m_ownPrivileges = ~0u;
    const uint32_t* m_privileges = &m_ownPrivileges;
    UTimerRef m_timer = nullptr;
    // Indexed by ToolId; the tools this canvas does not have yet are empty.
    std::array<std::unique_ptr<CanvasTool>, ToolTable::toolCount> m_tools;
    SelectionTool* m_selection = nullptr;
    TextTool* m_text = nullptr;
};
