#pragma once

#include <cstdint>
#include <string>

// A chat line as every member sees it: a carriage return, the sender's name padded or cut to
// ten characters, a colon, two spaces and the text (at most 255 characters).
std::string FormatChatLine(const unsigned char* countedName, const char* text, uint32_t length);

constexpr uint32_t maximumChatTextLength = 255;
// A carriage return, ten characters of name, a colon, two spaces and the longest text.
constexpr uint32_t maximumChatLineLength = 269;
// The shortest chat payload a host may send: a 16-bit zero and a line with an empty text.
constexpr uint32_t minimumChatPayloadLength = 17;
