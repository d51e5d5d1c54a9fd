/*
 * Shows a numbered alert from the resource data and returns the button pressed. Alert finds and
 * loads the item, has ReadAlertTemplate parse it while its handle is locked, copies the fields
 * into an AlertContent and hands that to CAlertWindow, whose Run blocks until there is an answer.
 * On the way the message passes through FormatAlertMessage, which checks its conversions against
 * the caller's texts before the formatter sees them.
 */
#include "framework/dialogs/Alert.h"

#include "framework/data/CountedString.h"
#include "framework/data/FourCharCode.h"
#include "framework/data/SError.h"
#include "framework/data/URez.h"
#include "framework/data/UText.h"
#include "framework/dialogs/AlertTemplate.h"
#include "framework/dialogs/AlertWindow.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr URez::ResType alertType = FourCharCode("MSGB");
// Must agree with the number of arguments that FormatAlertMessage passes to UText::FormatText.
constexpr size_t mostTexts = 4;
constexpr int16_t errorId_ResourceMissing = 101;

// The conversions of message, in order: true for a counted string (%#s), false for %s. False
// when the message holds any other conversion, or more of them than there are texts.
bool ReadConversions(std::string_view message, size_t texts, std::vector<bool>& counted)
{
    // With two texts, "%-5s of %#s" gives {false, true}. The loop's own ++at steps over the
    // closing 's'.
    for (size_t at = 0; at < message.size(); ++at) {
        if (message[at] != '%')
            continue;
        // "%%" is a literal percent and takes no text. A lone '%' at the very end falls through to
        // the size check below and fails.
        if (++at < message.size() && message[at] == '%')
            continue;
        bool hash = false;
        while (at < message.size() &&
               std::string_view("-+ #0").find(message[at]) != std::string_view::npos)
            hash |= message[at++] == '#';
        while (at < message.size() &&
               ((message[at] >= '0' && message[at] <= '9') || message[at] == '.'))
            ++at;
        while (at < message.size() &&
               (message[at] == 'h' || message[at] == 'l' || message[at] == 'L'))
            ++at;
        // The count is tested before the push, so counted never outgrows the texts and can index
        // them later. Fewer conversions than texts are accepted.
        if (at >= message.size() || message[at] != 's' || counted.size() == texts)
            return false;
        counted.push_back(hash);
    }
    return true;
}

void PlaySound(uint16_t sound)
{
    if (sound == 1)
        UApplication::Beep();
    // Other sounds have no effect on this platform.
}

} // namespace

std::string FormatAlertMessage(std::string_view message,
                               std::initializer_list<std::string_view> texts)
{
    // Cut before the check, so that the text checked is the text formatted. A conversion split by
    // the cut fails the check, and the shortened message is then returned unformatted.
    message = message.substr(0, CountedString::maximumLength);
    std::vector<bool> counted;
    if (texts.size() > mostTexts || !ReadConversions(message, texts.size(), counted))
        return std::string(message);
    std::vector<std::string> plain;
    std::vector<std::array<uint8_t, CountedString::bufferSize>> countedTexts(texts.size());
    // Slots without a conversion stay null; the check above ensures that the format does not ask
    // for them.
    const void* arguments[mostTexts] = {};
    size_t index = 0;
    for (std::string_view text : texts) {
        plain.emplace_back(text.substr(0, text.find('\0')));
        CountedString::FromText(countedTexts[index].data(), text);
        ++index;
    }
    // Pointers are taken only now that plain is complete: growing the vector moves its strings,
    // which would leave earlier c_str() pointers dangling.
    for (size_t conversion = 0; conversion < counted.size(); ++conversion)
        arguments[conversion] = counted[conversion]
                                    ? static_cast<const void*>(countedTexts[conversion].data())
                                    : static_cast<const void*>(plain[conversion].c_str());
    std::string format(message);
    char buffer[CountedString::maximumLength];
    uint32_t length = UText::FormatText(buffer, sizeof buffer, format.c_str(), arguments[0],
                                        arguments[1], arguments[2], arguments[3]);
    return std::string(buffer, length);
}

int Alert(int32_t number, std::initializer_list<std::string_view> texts)
{
    URez::ResFile* file = URez::FindResFile(alertType, number);
    if (!file)
        ThrowError(ErrorClass::Resource, errorId_ResourceMissing);
    Handle item = URez::LoadItem(file, alertType, number);
    // Releases the item on every way out, exceptions included. It is declared before the window,
    // so it is destroyed after it and the item stays loaded while the dialog runs.
    struct Release
    {
        URez::ResFile* file;
        int32_t number;
        ~Release() { URez::ReleaseItem(file, alertType, number); }
    } release{file, number};

    AlertContent content;
    {
        const uint8_t* bytes = UMemory::LockHandle(item);
        AlertTemplate alert;
        // A short item makes ReadAlertTemplate throw, so the handle is unlocked here before
        // release runs during unwinding. The template holds copies of the strings, so nothing
        // needs bytes after the unlock.
        try {
            alert = ReadAlertTemplate(bytes, UMemory::GetHandleSize(item));
        } catch (...) {
            UMemory::UnlockHandle(item);
            throw;
        }
        UMemory::UnlockHandle(item);
        content.icon = alert.icon;
        content.picture = alert.picture;
        content.sound = alert.sound;
        content.title = alert.title;
        content.message = FormatAlertMessage(alert.message, texts);
        for (int button = 0; button < 3; ++button)
            content.buttons[button] = alert.buttons[button];
        content.buttonCount = alert.buttonCount;
    }
    // Built before the sound is played: content that cannot be shown throws without a beep.
    auto window = std::make_unique<CAlertWindow>(content);
    PlaySound(content.sound);
    return window->Run();
}
