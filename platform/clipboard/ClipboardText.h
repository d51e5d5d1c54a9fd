#pragma once

#include <string>
#include <string_view>

// Conversions between the program's clipboard text (ISO-8859-1, carriage-return line-feed line
// ends) and the X11 clipboard's (UTF-8 or ISO-8859-1, line-feed line ends).
namespace platform::ClipboardText {

std::string Latin1ToUtf8(std::string_view latin1);
// Characters outside ISO-8859-1 and malformed sequences each become one '?'.
std::string Utf8ToLatin1(std::string_view utf8);
// Carriage-return line-feed pairs and lone carriage returns become line feeds.
std::string ToLineFeeds(std::string_view text);
// Lone line feeds become carriage-return line-feed pairs; pairs stay as they are.
std::string ToCarriageReturnLineFeeds(std::string_view text);
// The text up to its first zero byte.
std::string_view UpToZero(std::string_view text);

} // namespace platform::ClipboardText
