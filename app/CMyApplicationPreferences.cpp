/*
 * Carries settings between the running program and the preferences file, with a PreferenceRecord
 * as the step between. Loading fills a record from the live state, lets the file's fields
 * overwrite it and applies the result; saving fills a record the same way and encodes it. Applying
 * covers window places, chat colours and drawing tools, then hands the same record to
 * ApplyOptionSettings. The windows and the connection manager must exist before a record is filled
 * or applied.
 */
#include "app/CMyApplication.h"

#include "app/PreferencesFile.h"
#include "framework/data/CountedString.h"
#include "whiteboard/CMySprayOptionsWindow.h"
#include "whiteboard/CMyToolOptionsView.h"
#include "whiteboard/CMyToolOptionsWindow.h"
#include "whiteboard/DrawingSettings.h"
#include "whiteboard/WhiteboardWindows.h"

#include <algorithm>

namespace {

// Only the corner is kept, since MoveTo leaves these windows at the size they have.
PreferenceRecord::Corner CornerOf(const CWindow& window)
{
    Rect bounds = UWindow::GetBounds(window.NativeWindow());
    return {int16_t(bounds.left), int16_t(bounds.top)};
}

void MoveTo(CWindow& window, const PreferenceRecord::Corner& corner)
{
    Rect bounds = UWindow::GetBounds(window.NativeWindow());
    // The size is carried over from the present bounds: a window of 150 x 223 moved to (10, 20)
    // gets (10, 20, 160, 243).
    window.SetBounds({corner.left, corner.top, corner.left + bounds.right - bounds.left,
                      corner.top + bounds.bottom - bounds.top});
}

PreferenceRecord::Colour StoredColour(const Colour& colour)
{
    return {colour.red, colour.green, colour.blue};
}

// Saved bounds always fit the chat window, so a size it cannot take comes from a damaged file.
// Such a window could never be seen whole, and a huge one would need gigabytes for its pixels
// alone: the stored place is kept with the nearest size that lies within the window's size
// limits and the frame.
Rect FittedChatBounds(const CWindow& chat, const PreferenceRecord::Bounds& stored)
{
    int16_t minimumWidth, minimumHeight, maximumWidth, maximumHeight;
    UWindow::GetSizeLimits(chat.NativeWindow(), minimumWidth, minimumHeight, maximumWidth,
                           maximumHeight);
    Rect frame = UWindow::GetFrameClientArea();
    auto fitted = [](int32_t size, int32_t minimum, int32_t maximum, int32_t frameSize) {
        // std::clamp needs a lower limit no greater than the upper one, so the upper is raised to
        // the minimum when the frame is smaller: with minimum 200, maximum 1000 and frame 150, the
        // size becomes 200.
        return std::clamp(size, int32_t(minimum),
                          std::max(int32_t(minimum), std::min(int32_t(maximum), frameSize)));
    };
    // The 16-bit sides are subtracted as int, so extremes cannot overflow. Sides stored in
    // reverse, such as left 200 and right 100, give -100, which becomes the minimum width.
    int32_t width =
        fitted(stored.right - stored.left, minimumWidth, maximumWidth, frame.right - frame.left);
    int32_t height =
        fitted(stored.bottom - stored.top, minimumHeight, maximumHeight, frame.bottom - frame.top);
    return {stored.left, stored.top, stored.left + width, stored.top + height};
}

Colour ShownColour(const PreferenceRecord::Colour& colour)
{
    return {colour.red, colour.green, colour.blue};
}

} // namespace

void CMyApplication::LoadPrefs()
{
    std::optional<std::vector<uint8_t>> bytes = PreferencesFile::Read();
    // Without a file the windows and settings stay as they were built.
    if (!bytes)
        return;
    // The decoder writes only the fields it can read, so the record must start with the live
    // values: a file of the short version, which ends before askBeforeErasing, then leaves that
    // setting as it is.
    PreferenceRecord record = CurrentPreferences();
    if (DecodePreferences(bytes->data(), bytes->size(), record))
        ApplyPreferences(record);
}

void CMyApplication::SavePrefs()
{
    PreferencesFile::Write(EncodePreferences(CurrentPreferences()));
}

PreferenceRecord CMyApplication::CurrentPreferences() const
{
    PreferenceRecord record;
    record.toolsWindow = CornerOf(m_windows->BoardWindows().Tools());
    record.whiteboardWindow = CornerOf(m_windows->BoardWindows().Whiteboard());
    record.paletteWindow = CornerOf(m_windows->BoardWindows().Palette());
    record.toolBarWindow = CornerOf(m_windows->ToolBar());
    Rect chat = UWindow::GetBounds(m_windows->Chat().NativeWindow());
    // The chat window stores all four sides because its size is restored too.
    record.chatWindow = {int16_t(chat.left), int16_t(chat.top), int16_t(chat.right),
                         int16_t(chat.bottom)};
    record.chatShown = UWindow::IsVisible(m_windows->Chat().NativeWindow());
    record.chatText = StoredColour(m_windows->Chat().TextColour());
    record.chatBackground = StoredColour(m_windows->Chat().BackgroundColour());
    record.chatFontSize = uint8_t(m_windows->Chat().FontSize());
    const DrawingSettings& drawing = m_windows->BoardWindows().Canvas().Settings();
    record.sprayRadius = uint16_t(drawing.sprayRadius);
    record.sprayFlow = uint16_t(drawing.sprayFlow);
    record.brushShape = drawing.brushShape;
    // The canvas holds a number of points, the record a yes or no: only the fast count gives yes,
    // and loading a no sets strokePointCapacity.
    record.fastConnection = drawing.pointsPerOperation == DrawingSettings::fastPointsPerOperation;
    const ConnectionManager& connections = *m_connections;
    record.maxGuests = connections.maxGuests;
    // Byte 0 of m_userName is the length, so the text starts one byte later.
    record.userName.assign(reinterpret_cast<const char*>(m_userName) + 1, m_userName[0]);
    record.playSounds = m_playSounds;
    record.useFirewall = connections.useFirewall;
    record.firewallHost = connections.firewallHost;
    record.askBeforeErasing = m_askBeforeErasing;
    record.askBeforeRedirecting = connections.Redirections().askBeforeRedirecting;
    record.defaultIncomingPrivileges = connections.defaultIncomingPrivileges;
    record.incomingRedirectPolicy = uint8_t(connections.Redirections().incomingPolicy);
    return record;
}

void CMyApplication::ApplyPreferences(const PreferenceRecord& record)
{
    MoveTo(m_windows->BoardWindows().Tools(), record.toolsWindow);
    MoveTo(m_windows->BoardWindows().Whiteboard(), record.whiteboardWindow);
    MoveTo(m_windows->BoardWindows().Palette(), record.paletteWindow);
    MoveTo(m_windows->ToolBar(), record.toolBarWindow);
    m_windows->Chat().SetBounds(FittedChatBounds(m_windows->Chat(), record.chatWindow));
    // Set after the bounds, so a chat window that is to be shown appears at its restored place.
    UWindow::SetVisibility(m_windows->Chat().NativeWindow(),
                           record.chatShown ? windowVisibility_ShowOnTop : windowVisibility_Hidden);
    m_windows->Chat().SetTextColour(ShownColour(record.chatText));
    m_windows->Chat().SetBackgroundColour(ShownColour(record.chatBackground));
    // The option dialogs show what the canvas is given, so that their next OK keeps it.
    WhiteboardWindows& board = m_windows->BoardWindows();
    board.SprayOptions().SetOptions(record.sprayRadius, record.sprayFlow);
    board.BrushShapes().Chooser().SelectShape(record.brushShape);
    CMyWBView& canvas = board.Canvas();
    canvas.SetSprayOptions(record.sprayRadius, record.sprayFlow);
    canvas.SetBrushShape(record.brushShape);
    ApplyOptionSettings(record);
}

void CMyApplication::ApplyOptionSettings(const PreferenceRecord& record)
{
    m_windows->Chat().SetFontSize(record.chatFontSize);
    CMyWBView& canvas = m_windows->BoardWindows().Canvas();
    canvas.SetPointsPerOperation(record.fastConnection ? DrawingSettings::fastPointsPerOperation
                                                       : strokePointCapacity);
    m_playSounds = record.playSounds;
    CountedString::FromText(m_userName, record.userName);
    ConnectionManager& connections = *m_connections;
    connections.maxGuests = record.maxGuests;
    connections.useFirewall = record.useFirewall;
    connections.firewallHost = record.firewallHost;
    connections.defaultIncomingPrivileges = record.defaultIncomingPrivileges;
    m_askBeforeErasing = record.askBeforeErasing;
    connections.Redirections().askBeforeRedirecting = record.askBeforeRedirecting;
    connections.Redirections().incomingPolicy = record.incomingRedirectPolicy;
    // Entry 0 is the local user's, so the list of users takes the new name along with m_userName.
    connections.Connections().SetEntryName(0, record.userName.data(),
                                           uint32_t(record.userName.size()));
}
