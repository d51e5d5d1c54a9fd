/*
 * Turns a counted name and up to 255 bytes of text into one chat line; the text is first copied
 * behind a length byte, the form the formatter takes.
 */
#include "collab/Chat.h"

#include "framework/data/UText.h"

#include <algorithm>

std::string FormatChatLine(const unsigned char* countedName, const char* text, uint32_t length)
{
    unsigned char countedText[256];
    countedText[0] = uint8_t(std::min(length, maximumChatTextLength));
    std::copy(text, text + countedText[0], countedText + 1);
    char line[270];
    uint32_t lineLength =
        UText::FormatText(line, sizeof line, "\r%#10.10s:  %#s", countedName, countedText);
    return std::string(line, lineLength);
}
