#include "app/CMyApplication.h"

#include "collab/WireProtocol.h"
#include "shared/SharedNumbers.h"
#include "whiteboard/DrawOpCodec.h"
#include "whiteboard/WhiteboardWindows.h"

void CMyApplication::BuildWhiteboardWindows()
{
    m_toolsWindow = WhiteboardWindows::NewToolsWindow();
    CanvasCallbacks callbacks;
    callbacks.context = this;
    callbacks.operationDone = OperationDone;
    callbacks.stripItemChosen = StripItemChosen;
    callbacks.colourPicked = ColourPicked;
    m_whiteboardWindow = WhiteboardWindows::NewWhiteboardWindow(
        callbacks, m_connections->Connections().OwnPrivilegesWord());
    m_paletteWindow = WhiteboardWindows::NewPaletteWindow();
    m_stripCommands =
        std::make_unique<ToolStripCommands>(*m_toolsWindow, m_whiteboardWindow->Canvas());
}

void CMyApplication::OperationDone(void* context, const DrawOp& op, const uint8_t* extra,
                                   uint32_t extraLength)
{
    static_cast<CMyApplication*>(context)->SendDrawOp(op, extra, extraLength);
}

void CMyApplication::StripItemChosen(void* context, uint32_t strip, int32_t item)
{
    static_cast<CMyApplication*>(context)->m_stripCommands->ChooseStripItem(strip, item);
}

void CMyApplication::ColourPicked(void* context, const Colour& colour)
{
    static_cast<CMyApplication*>(context)->m_paletteWindow->Palette().SelectNearest(colour);
}

// A finished operation goes to the group as a drawing message, and the local user's entry
// takes its colour.
void CMyApplication::SendDrawOp(const DrawOp& op, const uint8_t*, uint32_t)
{
    DrawOpCodec::Payload payload;
    if (!DrawOpCodec::Encode(op, payload))
        return;
    if (auto colour = DrawOpCodec::SenderMark(op))
        m_connections->Connections().SetEntryColour(0, *colour);
    std::vector<uint8_t> message;
    wire::AppendMessage(message, 1, uint16_t(op.code), payload.bytes, uint16_t(payload.length));
    m_connections->SendToGroup(message.data(), uint32_t(message.size()), Privilege::ViewWhiteboard);
}
