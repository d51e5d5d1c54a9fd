/*
 * Carries out what the collaboration code asks of the application. Drawing messages are decoded
 * and applied to the canvas, while pictures come in steps tied together by their transfer id.
 * Questions to the user only open a window here; the answer arrives later as a hit. The board and
 * chat calls need the windows that Initialize builds.
 */
#include "app/CMyApplication.h"

#include "framework/dialogs/Alert.h"
#include "framework/window/UApplication.h"
#include "whiteboard/DrawOpCodec.h"

#include <memory>

namespace {

constexpr int alert_PrivilegeRefused = 170;

} // namespace

void CMyApplication::PlaySound(int number)
{
    if (m_playSounds)
        UApplication::PlaySound(number);
}

void CMyApplication::ShowAlert(int number)
{
    // Stored first, because the alert runs a nested loop and the list should be complete while it
    // is open.
    m_shownAlerts.push_back(number);
    Alert(number);
}

void CMyApplication::ShowPrivilegeRefusal(const char* action)
{
    m_shownAlerts.push_back(alert_PrivilegeRefused);
    Alert(alert_PrivilegeRefused, {action});
}

void CMyApplication::SetStatus(int status)
{
    m_status = status;
    // Without windows the number is only kept, and Initialize passes it on.
    if (m_windows)
        m_windows->ToolBar().SetStatus(status);
}

std::optional<uint32_t> CMyApplication::ApplyDrawingMessage(uint32_t sender, uint16_t type,
                                                            const uint8_t* payload, uint32_t length)
{
    auto op = std::make_unique<ReceivedOp>();
    switch (DrawOpCodec::Decode(type, payload, length, *op)) {
    case DrawOpCodec::DecodeResult::Malformed:
        // Kept apart from the 0 below: an empty result means the payload could not be decoded,
        // while 0 means the type belongs to someone else.
        return std::nullopt;
    case DrawOpCodec::DecodeResult::NotDrawing:
        return 0;
    case DrawOpCodec::DecodeResult::Decoded:
        break;
    }
    // The canvas gets the operation before the sender's entry takes its colour, and an operation
    // without an author mark leaves that entry as it was.
    m_windows->BoardWindows().Canvas().ApplyReceived(*op);
    if (auto colour = DrawOpCodec::AuthorMark(*op))
        m_connections->Connections().SetEntryColour(sender, *colour);
    return op->payloadLength;
}

void CMyApplication::AppendChatLine(const char* line, uint32_t length)
{
    // The count of what the conversation dropped goes to the window along with the line, so that
    // the shown text can keep in step with the stored one.
    uint32_t dropped = m_conversation.Append(line, length);
    m_windows->Chat().AppendLine(line, length, dropped);
}

void CMyApplication::ClearChat()
{
    m_conversation.Clear();
    m_windows->Chat().ClearConversation();
}

void CMyApplication::EraseBoardForJoining()
{
    // Applied straight to the canvas, without the confirmation dialog.
    m_windows->BoardWindows().Canvas().ApplyErase();
}

bool CMyApplication::BeginIncomingPicture(uint32_t transferId, const PictureDescription& picture)
{
    // The canvas's answer is returned as it is. Later data and an abandon must use the same
    // transfer id.
    return m_windows->BoardWindows().Canvas().BeginIncomingPicture(
        transferId, {picture.left, picture.top, picture.right, picture.bottom}, picture.depth,
        picture.rowBytes, picture.paletteEntries, picture.reserved, picture.palette.data());
}

void CMyApplication::AddPictureData(uint32_t transferId, const uint8_t* bytes, uint32_t length)
{
    m_windows->BoardWindows().Canvas().AddPictureData(transferId, bytes, length);
}

void CMyApplication::AbandonIncomingPicture(uint32_t transferId)
{
    m_windows->BoardWindows().Canvas().AbandonIncomingPicture(transferId);
}

PictureDescription CMyApplication::BoardPicture(std::vector<uint8_t>& pixels)
{
    PictureDescription board;
    board.right = WhiteboardImage::bounds.right;
    board.bottom = WhiteboardImage::bounds.bottom;
    board.depth = 32;
    // Four bytes a pixel at depth 32: a right edge of 100 gives 400. The right edge serves as the
    // width, which holds for a board that starts at 0.
    board.rowBytes = uint32_t(board.right) * 4;
    pixels = m_windows->BoardWindows().Canvas().Board().PixelsOf(WhiteboardImage::bounds);
    return board;
}

void CMyApplication::AskAboutNewcomer(LinkRecord* link, const std::string& name)
{
    auto window = std::make_unique<CMyConfirmRedirectIncomingWindow>(name);
    UWindow::SetVisibility(window->NativeWindow(), windowVisibility_ShowOnTop);
    // The link is kept as a bare pointer until the question is answered, withdrawn by a
    // disconnect, or removed by LinkGoing.
    m_pendingIncomingRedirects.push_back({std::move(window), link});
}

void CMyApplication::LinkGoing(LinkRecord* link)
{
    // Erasing an entry also destroys its window, so the question disappears from the screen.
    std::erase_if(m_pendingIncomingRedirects,
                  [link](const PendingRedirect& pending) { return pending.link == link; });
}

// A newer redirect replaces a question still open about an older one.
void CMyApplication::AskAboutRedirect(const std::string& redirectingName,
                                      const std::string& hostAddress)
{
    m_redirectWindow = std::make_unique<CMyConfirmRedirectWindow>(redirectingName, hostAddress);
    UWindow::SetVisibility(m_redirectWindow->NativeWindow(), windowVisibility_ShowOnTop);
}
