/*
 * Converts clipboard text between ISO-8859-1 and UTF-8 and between line-end styles, each
 * conversion building a new string and keeping no state. Malformed UTF-8 does not stop a
 * conversion: the decoder gives up one byte and goes on from the next. UpToZero returns a view
 * into its argument's bytes, which must outlive it.
 */
#include "platform/clipboard/ClipboardText.h"

#include <cstdint>

namespace platform::ClipboardText {

std::string Latin1ToUtf8(std::string_view latin1)
{
    std::string utf8;
    utf8.reserve(latin1.size());
    for (char each : latin1) {
        auto byte = uint8_t(each);
        if (byte < 0x80) {
            utf8 += char(byte);
        } else {
            // Bytes from 0x80 equal their code points and take two bytes in UTF-8: 0xE9 becomes
            // 0xC3 0xA9.
            utf8 += char(0xC0 | (byte >> 6));
            utf8 += char(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

namespace {

// Decodes one UTF-8 sequence at text[at]; returns the code point (or -1 when malformed) and
// advances at past it (one byte for a malformed start).
int32_t DecodeOne(std::string_view text, size_t& at)
{
    auto lead = uint8_t(text[at++]);
    if (lead < 0x80)
        return lead;
    int length;
    int32_t codePoint;
    // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 only values past
    // 0x10FFFF, so neither is accepted.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return -1;
    }
    // A failed sequence resumes here, just after its lead, so a good character behind it survives:
    // 0xE2 0x41 gives '?' and then 'A'.
    size_t start = at;
    for (int i = 1; i < length; ++i) {
        if (at >= text.size() || (uint8_t(text[at]) & 0xC0) != 0x80) {
            at = start;
            return -1;
        }
        codePoint = (codePoint << 6) | (uint8_t(text[at++]) & 0x3F);
    }
    // The lead ranges let some overlong forms through: 0xE0 0x80 0xAF would decode to 0x2F, below
    // the 0x800 that needs three bytes.
    bool overlong = (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
    bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (overlong || surrogate || codePoint > 0x10FFFF) {
        at = start;
        return -1;
    }
    return codePoint;
}

} // namespace

std::string Utf8ToLatin1(std::string_view utf8)
{
    std::string latin1;
    latin1.reserve(utf8.size());
    size_t at = 0;
    while (at < utf8.size()) {
        int32_t codePoint = DecodeOne(utf8, at);
        latin1 += codePoint >= 0 && codePoint <= 0xFF ? char(codePoint) : '?';
    }
    return latin1;
}

std::string ToLineFeeds(std::string_view text)
{
    std::string converted;
    converted.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            converted += text[i];
            continue;
        }
        converted += '\n';
        // Skips the line feed of a pair, which would otherwise count as a second line end.
        if (i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
    }
    return converted;
}

std::string ToCarriageReturnLineFeeds(std::string_view text)
{
    std::string converted;
    converted.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            converted += '\r';
        converted += text[i];
    }
    return converted;
}

std::string_view UpToZero(std::string_view text)
{
    // Without a zero byte, find gives npos and substr returns the whole text.
    return text.substr(0, text.find('\0'));
}

} // namespace platform::ClipboardText
