#include "framework/dialogs/AlertTemplate.h"

#include "framework/data/SError.h"

namespace {

// The error for a template too short to hold its fixed part.
constexpr int16_t errorId_ShortTemplate = 9;

uint16_t ReadBigEndian16(const uint8_t* bytes)
{
    return uint16_t(bytes[0] << 8 | bytes[1]);
}

// The counted string at offset, advancing past it; empty when it would not fit.
std::string ReadCounted(const uint8_t* bytes, size_t size, size_t& offset)
{
    if (offset >= size || offset + 1 + bytes[offset] > size) {
        offset = size;
        return {};
    }
    size_t length = bytes[offset];
    std::string text(reinterpret_cast<const char*>(bytes + offset + 1), length);
    offset += 1 + length;
    return text;
}

} // namespace

AlertTemplate ReadAlertTemplate(const uint8_t* bytes, size_t size)
{
    if (!bytes || size < AlertTemplate::fixedSize)
        ThrowError(ErrorClass::Program, errorId_ShortTemplate);
    AlertTemplate alert;
    alert.icon = ReadBigEndian16(bytes);
    alert.picture = ReadBigEndian16(bytes + 2);
    alert.sound = ReadBigEndian16(bytes + 4);
    size_t offset = AlertTemplate::fixedSize;
    alert.title = ReadCounted(bytes, size, offset);
    alert.message = ReadCounted(bytes, size, offset);
    for (std::string& button : alert.buttons)
        button = ReadCounted(bytes, size, offset);
    if (alert.buttons[0].empty())
        alert.buttons[0] = "OK";
    alert.buttonCount = alert.buttons[1].empty() ? 1 : alert.buttons[2].empty() ? 2 : 3;
    return alert;
}
