#pragma once

#include <cstdint>

// Numbers that the whiteboard, the collaboration layer and the program all rely on: message
// types on the collaboration wire, privilege bits and the tool bar's status pictures. Peers,
// stored preferences and the data file depend on every value here; add, never renumber.

// What a copy announces it understands (type 100).
namespace Feature {
constexpr uint32_t PictureDownloads = 0x1;
constexpr uint32_t BoardSnapshot = 0x2;
constexpr uint32_t All = PictureDownloads | BoardSnapshot;
} // namespace Feature

// Message types of the collaboration wire. Drawing operations use the types of the tools that
// make them (0 to 11); the rest are the group's own messages.
namespace MessageType {
constexpr uint16_t FirstDrawing = 0;
constexpr uint16_t LastDrawing = 11;

constexpr uint16_t EraseBoard = 20;
constexpr uint16_t BoardPicture = 22;
constexpr uint16_t Chat = 24;
constexpr uint16_t UserName = 25;
constexpr uint16_t UserLeft = 26;
constexpr uint16_t SetPrivileges = 30;
constexpr uint16_t YourPrivileges = 31;
constexpr uint16_t Join = 35;
constexpr uint16_t Redirect = 40;
constexpr uint16_t RedirectPending = 41;
constexpr uint16_t PastedImage = 50;
constexpr uint16_t UploadTicket = 51;
constexpr uint16_t SideTicket = 60;
// Extensions, sent only to a peer that announced it understands them.
constexpr uint16_t Features = 100;
constexpr uint16_t DownloadTicket = 101;

// A tool's drawing operation; the type is the tool's identifier.
constexpr bool IsDrawing(uint32_t type)
{
    return type <= LastDrawing;
}

// Whatever changes the pixels of the board when it is applied.
constexpr bool DrawsOnBoard(uint32_t type)
{
    return IsDrawing(type) || type == EraseBoard || type == BoardPicture;
}
} // namespace MessageType

// What a user may do in a group; the same bits on the wire, in the preferences and in memory.
namespace Privilege {
constexpr uint32_t Draw = 0x01;
constexpr uint32_t ViewWhiteboard = 0x02;
constexpr uint32_t Paste = 0x04;
constexpr uint32_t Chat = 0x08;
constexpr uint32_t ViewChat = 0x10;
constexpr uint32_t ChangeOthers = 0x20;
constexpr uint32_t All = 0x3F;
constexpr uint32_t DefaultForGuests = 0x1F;
} // namespace Privilege

// The tool bar's connection status; each value is also the number of the picture that shows it.
namespace StatusPicture {
constexpr int NoConnection = 700;
constexpr int Connecting = 701;
constexpr int Connected = 702;
constexpr int AwaitingRedirect = 703;
} // namespace StatusPicture
